// The plain obstacles, metal jails and vines on the level screen: every picture a piece starts with
// or turns into is one the game ships, and every effect they show is one the view draws.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include "BoardViewFixture.h"
#include "GameSceneFixture.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "foundation/Log.h"
#include "screens/game/GameArt.h"
#include "screens/game/GoalPanel.h"

namespace pomerel::test {
namespace {

bool Ships(const std::string& sprite) {
    return std::filesystem::exists(std::string(POMEREL_RESOURCES) + "/Sprites/" + sprite + ".svg");
}

TEST(PlainObstacleArt, EveryStagePictureIsShipped) {
    const char* lists[] = {"obstacleColorBox",  "obstacleBalloon", "obstacleChickEgg", "obstacleGiftBox",
                           "obstaclePopCorn",   "obstacleSeal",    "obstacleBrocoli",  "obstacleCornCan",
                           "obstacleMetalJail", "obstacleVine",    "obstacleBox"};
    for (const char* list : lists) {
        for (int entry = 0; entry <= 6; ++entry) {
            const std::string sprite = GameArt::SpriteFor(list, entry);
            EXPECT_FALSE(sprite.empty()) << list << " " << entry;
            EXPECT_TRUE(Ships(sprite)) << list << " " << entry << ": " << sprite;
        }
    }
    using M = MissionType;
    for (M goal : {M::ColorBox, M::Balloon, M::ColorBalloon, M::Bush, M::Chick, M::MetalBox, M::PopCorn,
                   M::Seal, M::Tree, M::Sponge, M::Brocoli, M::Clover, M::CornCan, M::MetalJail, M::Vine}) {
        EXPECT_TRUE(Ships(GameArt::MissionSprite(goal))) << GameArt::MissionSprite(goal);
        EXPECT_EQ(GameArt::MissionLabel(goal, 3).find(NameOf(goal)), std::string::npos)
            << GameArt::MissionLabel(goal, 3);
    }
}

class PlainObstacleView : public BoardViewTest {};

TEST_F(PlainObstacleView, EachKindIsDrawnAndItsHitsAndDeathsShow) {
    using B = BlockLayerType;
    // Two rows of pieces, each swept by a rocket at its end, and a row of blocks under a two-layer metal
    // jail and vine swept by a third; the rows below are full, so nothing falls at the start.
    LevelModel level =
        DrawLevel({"", "", "", "h________", "_______4h", "h22222222", "456456456", "564564564", "114564564"});
    const B kinds[] = {B::Box,      B::BoxColored, B::Balloon,  B::BalloonColored, B::Bush,
                       B::ChickEgg, B::GiftBox,    B::BoxMetal, B::PopCorn,        B::Seal,
                       B::Tree,     B::Sponge,     B::Brocoli,  B::Clover,         B::CornCan};
    for (int i = 0; i < 15; ++i) {
        auto& cell = i < 8 ? level.cells[(1 + i) + 9 * 5] : level.cells[(i - 8) + 9 * 4];
        cell.blockLayer = kinds[i];
        cell.SetColor(2);
    }
    level.cells[1 + 9 * 3].coverLayer = CoverLayerType::MetalJail;
    level.cells[1 + 9 * 3].SetHealth(2);
    level.cells[2 + 9 * 3].coverLayer = CoverLayerType::Vine;
    level.cells[2 + 9 * 3].SetHealth(2);
    LogCapture log;
    Start(level);
    for (auto* layer : {view->BlockLayer(), view->CoverLayer()}) {
        for (const auto& child : layer->Children()) {
            if (auto* image = dynamic_cast<Image*>(child.get()); image && image->name == "Piece") {
                EXPECT_TRUE(Ships(image->sprite)) << image->sprite;
            }
        }
    }
    for (auto [x, y] : {std::pair{0, 5}, std::pair{8, 4}, std::pair{0, 3}}) {
        EXPECT_TRUE(board->Touch(*board->GetCell(x, y)).Accepted()) << x << "," << y;
        Timeline::Main().RunUntilIdle();
    }
    EXPECT_FALSE(log.Contains("No board art")) << log.Lines().front();
    EXPECT_FALSE(log.Contains("No sprite")) << log.Lines().front();
    for (const char* effect : {"EFFECT_TREE_HIT", "EFFECT_BOX_COLORED_HIT", "EFFECT_BALLOON_COLORED_HIT",
                               "EFFECT_GIFT_BOX_1", "EFFECT_METAL_JAIL_HIT", "EFFECT_VINE_HIT"}) {
        EXPECT_GT(recorder.Count("effect", effect), 0) << effect << "\n" << recorder.Dump();
    }
}

TEST_F(GameSceneTest, AFreedCloversIconRestsBeforeItFlies) {
    LevelModel level = DrawLevel({"123123123", "231231231", "312312312", "123123123", "231231231",
                                  "312312312", "123123123", "211231231", "112312312"},
                                 {}, 20, {}, /*generate=*/true);
    level.cells[2].blockLayer = BlockLayerType::Clover;
    level.missions = {};
    level.missions.SetValue(MissionType::Clover, 1);
    level.missions.SetValue(MissionType::Block_2, 50);
    LevelManager::Instance().SetLevelData(level);
    LevelManager::Instance().CurrentLevel = 1;
    GameScene& scene = Open();
    ASSERT_TRUE(Begin());
    Frames(2.0);
    // The 1s beside the clover at (2,0).
    ASSERT_TRUE(scene.boardView->TapCell(0, 0));
    Frames(0.05);
    EXPECT_EQ(scene.gameBoard->GoalLeft(MissionType::Clover), 0);
    // A block's icon would have landed by now; the clover's waits 0.25 s or more, then flies 0.8 s.
    Frames(0.9);
    EXPECT_EQ(scene.missionPanel->CountOf(MissionType::Clover)->Text(), "1");
    Frames(0.5);
    EXPECT_EQ(scene.missionPanel->CountOf(MissionType::Clover)->Text(), "0");
}

// Every icon in flight: the least it was scaled, and the farthest any strayed from the straight line
// between where it was born and its counter.
struct FlightWatch {
    float leastScale = 1, mostBend = 0;
    std::map<const Node*, Vector2> born;
    void Look(Node& ui, Vector2 to) {
        for (const auto& child : ui.Children()) {
            if (child->name != "GoalFlight" || child->IsDestroyed()) continue;
            const Vector2 from = born.emplace(child.get(), child->position).first->second;
            leastScale = std::min(leastScale, child->scale.x);
            const Vector2 way = to - from, off = child->position - from;
            const float length = way.Length();
            if (length > 0) mostBend = std::max(mostBend, std::abs(way.x * off.y - way.y * off.x) / length);
        }
    }
};

TEST_F(GameSceneTest, APulledCarrotGrowsOutOfTheFarmAndFliesOnABendToItsCounter) {
    LevelModel level = DrawLevel({"123123123", "231231231", "312312312", "123123123", "231231231",
                                  "312312312", "123123123", "231231231", "b12312312"},
                                 {}, 20, {}, /*generate=*/true);
    for (int i : {1, 2, 10, 11}) {
        level.cells[static_cast<size_t>(i)].blockLayer = BlockLayerType::CarrotFarm;
        level.cells[static_cast<size_t>(i)].SetGroup(1);
    }
    level.missions = {};
    level.missions.SetValue(MissionType::Carrot, 9);
    LevelManager::Instance().SetLevelData(level);
    LevelManager::Instance().CurrentLevel = 1;
    GameScene& scene = Open();
    ASSERT_TRUE(Tap("btnStart"));
    Frames(2.0);
    ASSERT_TRUE(scene.boardView->TapCell(0, 0));  // the bomb beside the farm: two carrots
    const Vector2 to = scene.uiParent->WorldToLocal(scene.missionPanel->IconOf(MissionType::Carrot)->WorldCenter());
    FlightWatch watch;
    for (int frame = 0; frame < 150; ++frame) {
        Frame();
        watch.Look(*scene.uiParent, to);
    }
    EXPECT_EQ(watch.born.size(), 2u);  // the two carrots
    EXPECT_LT(watch.leastScale, 0.5f);  // it grew from nothing
    EXPECT_GT(watch.mostBend, 80.f);    // an arc, not a straight line
    EXPECT_EQ(scene.missionPanel->CountOf(MissionType::Carrot)->Text(), "7");
}

}  // namespace
}  // namespace pomerel::test

// The obstacle kinds with rules of their own: their settings on a built board, and each kind's rule
// on a small drawn board.  In the pictures the top row is y = 8 and the bottom row y = 0; `Put`
// places a kind on a cell of a drawn level (a larger piece on its 2 x 2 cells from the bottom left).
#include <algorithm>

#include "BoardFixture.h"
#include "obstacles/BlockBasket.h"
#include "obstacles/CarrotFarm.h"
#include "obstacles/PartsBox.h"

namespace pomerel::test {
namespace {

struct Placed {
    BlockLayerType type;
    int health = 0;
    int color = 0;
};

void Put(LevelModel& level, int x, int y, Placed what, int group = 1) {
    const Vector2Int size = ObstacleFactory::SizeOf(what.type);
    for (int dx = 0; dx < size.x; ++dx) {
        for (int dy = 0; dy < size.y; ++dy) {
            auto& cell = level.cells[(x + dx) + 9 * (y + dy)];
            cell.blockLayer = what.type;
            cell.SetHealth(what.health);
            cell.SetColor(what.color);
            cell.SetGroup(group);
        }
    }
}

class OwnKindsTest : public BoardTest {
protected:
    BlockObstacleImpl* ObstacleAt(int x, int y) { return At(x, y).BlockObstacle; }
    template <class Kind>
    Kind* KindAt(int x, int y) {
        return dynamic_cast<Kind*>(ObstacleAt(x, y));
    }
    int HealthAt(int x, int y) { return ObstacleAt(x, y) ? ObstacleAt(x, y)->health : -1; }
    // Arms an action item and taps the cell with it.
    bool Use(UserItemType tool, int x, int y) {
        board->ActiveActionItem = tool;
        return Tap(x, y);
    }
};

// ---- the settings of every kind, read off a built board ----

struct Settings {
    BlockLayerType type;
    Vector2Int size;
    bool fixed;
    HitType hitType;
    ClearType clearType;
    int hitLimit;
    int itemDamage;
    int health;
    int score;
    MissionType goal;
};

TEST_F(OwnKindsTest, EveryKindStandsOnTheBoardWithItsSettings) {
    const Settings kinds[] = {
        {BlockLayerType::CarrotFarm,
         {2, 2},
         true,
         HitType::Around,
         ClearType::Hit,
         2,
         2,
         9,
         250,
         MissionType::Carrot},
        {BlockLayerType::Paint,
         {1, 1},
         false,
         HitType::Around,
         ClearType::Hit,
         1,
         1,
         2,
         500,
         MissionType::Paint},
        {BlockLayerType::CarrotBox,
         {1, 1},
         false,
         HitType::Around,
         ClearType::OpenHit,
         1,
         1,
         1,
         500,
         MissionType::GoldCarrot},
        {BlockLayerType::Cuckoo,
         {1, 1},
         true,
         HitType::Around,
         ClearType::OpenHit,
         1,
         1,
         1,
         500,
         MissionType::Cuckoo},
        {BlockLayerType::Mole,
         {1, 1},
         false,
         HitType::Around,
         ClearType::OpenHit,
         1,
         1,
         1,
         500,
         MissionType::Mole},
        {BlockLayerType::TreeL,
         {2, 2},
         true,
         HitType::ItemOnly,
         ClearType::Hit,
         1,
         1,
         3,
         5000,
         MissionType::Tree},
        {BlockLayerType::ToyBox,
         {2, 2},
         true,
         HitType::Around,
         ClearType::Hit,
         1,
         1,
         5,
         1000,
         MissionType::ToyBox},
        {BlockLayerType::ColorChanger,
         {1, 1},
         false,
         HitType::Around,
         ClearType::Hit,
         1,
         1,
         1,
         500,
         MissionType::ColorChanger},
        {BlockLayerType::Mud, {1, 1}, true, HitType::Around, ClearType::Hit, 1, 1, 1, 500, MissionType::Mud},
        {BlockLayerType::Pistachio,
         {1, 1},
         false,
         HitType::ItemOnly,
         ClearType::Hit,
         1,
         1,
         2,
         500,
         MissionType::Pistachio},
        {BlockLayerType::GoldStone,
         {1, 1},
         true,
         HitType::Around,
         ClearType::Hit,
         1,
         1,
         2,
         500,
         MissionType::GoldStone},
        {BlockLayerType::GrapeBox,
         {1, 1},
         true,
         HitType::Around,
         ClearType::Hit,
         1,
         1,
         4,
         1000,
         MissionType::GrapeBox},
        {BlockLayerType::MudBottle,
         {1, 1},
         false,
         HitType::Around,
         ClearType::Hit,
         1,
         1,
         2,
         0,
         MissionType::Mud},
        {BlockLayerType::BlockBasket,
         {2, 2},
         true,
         HitType::Around,
         ClearType::Hit,
         2,
         2,
         7,
         2500,
         MissionType::BlockBasket},
    };
    // One kind a board, on the bottom rows of a board of holes-free plain cells.
    for (const Settings& kind : kinds) {
        SCOPED_TRACE(std::string(NameOf(kind.type)));
        LevelModel level = DrawLevel({"", "", "", "", "", "", "", "123123123", "231231231"});
        Put(level, 3, 0, {kind.type, kind.type == BlockLayerType::ToyBox ? 5 : 7, 0});
        ASSERT_TRUE(Start(level));
        BlockObstacleImpl* piece = ObstacleAt(3, 0);
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->objectType, kind.type);
        EXPECT_EQ(piece->Size(), kind.size);
        EXPECT_EQ(piece->IsFixed(), kind.fixed);
        EXPECT_EQ(piece->ItemHitType(), kind.hitType);
        EXPECT_EQ(piece->ItemClearType(), kind.clearType);
        EXPECT_EQ(piece->NormalHitLimit(), kind.hitLimit);
        EXPECT_EQ(piece->PowerHitDamage(), kind.itemDamage);
        EXPECT_EQ(piece->health, kind.health);
        EXPECT_EQ(piece->Score(), kind.score);
        EXPECT_EQ(piece->Mission(), kind.goal);
        // A larger piece is one piece for all its cells, listed once.
        for (int dx = 0; dx < kind.size.x; ++dx) {
            for (int dy = 0; dy < kind.size.y; ++dy) EXPECT_EQ(ObstacleAt(3 + dx, dy), piece);
        }
        EXPECT_EQ(std::count(board->blockObstacles.begin(), board->blockObstacles.end(), piece), 1);
    }
}

TEST_F(OwnKindsTest, PlacementTakesTheLevelsColourAndCount) {
    LevelModel level = DrawLevel({"", "", "", "", "", "", "", "123123123", "231231231"});
    Put(level, 0, 0, {BlockLayerType::ToyBox, 4, 0}, 1);
    Put(level, 2, 0, {BlockLayerType::ToyBox, 5, 3}, 2);
    Put(level, 4, 0, {BlockLayerType::BlockBasket, 3, 2});
    Put(level, 6, 0, {BlockLayerType::GrapeBox, 0, 4});
    Put(level, 7, 0, {BlockLayerType::ColorChanger});
    ASSERT_TRUE(Start(level));
    auto* four = KindAt<PartsBox>(0, 0);
    EXPECT_EQ(four->health, 4);
    EXPECT_FALSE(four->isSolid);
    EXPECT_EQ(four->aliveColors, (std::vector<int>{1, 2, 3, 4}));
    auto* solid = KindAt<PartsBox>(2, 0);
    EXPECT_EQ(solid->health, 5);
    EXPECT_TRUE(solid->isSolid);
    EXPECT_EQ(solid->ColorIndex, 3);
    EXPECT_EQ(HealthAt(4, 0), 3);
    EXPECT_EQ(ObstacleAt(4, 0)->ColorIndex, 2);
    EXPECT_EQ(ObstacleAt(6, 0)->ColorIndex, 4);
    // The chameleon wears the level's first usable colour.
    EXPECT_EQ(ObstacleAt(7, 0)->ColorIndex, board->UsableColors().front());
}

// ---- carrot farm ----

TEST_F(OwnKindsTest, ACarrotFarmLosesTwoCarrotsToABombOneToTheHammerAndTwoAMoveToMatches) {
    LevelModel level = DrawLevel({"", "", "", "", "", "", "", "____44___", "_b__44___"}, {}, 20,
                                 Goals({{MissionType::Carrot, 9}, {MissionType::Block_6, 1}}));
    Put(level, 2, 0, {BlockLayerType::CarrotFarm});
    ASSERT_TRUE(Start(level));
    auto* farm = KindAt<CarrotFarm>(2, 0);
    ASSERT_NE(farm, nullptr);

    // The bomb's square covers two of the farm's cells: one hit, two carrots.
    const int score = Score();
    ASSERT_TRUE(Tap(1, 0));
    EXPECT_EQ(farm->health, 7);
    EXPECT_EQ(farm->carrots.size(), 7u);
    EXPECT_EQ(Goal(MissionType::Carrot), 7);
    EXPECT_EQ(recorder.Count("sound", "FARM_CARROT"), 2);
    EXPECT_GE(Score() - score, 2 * 250);
    // The farm's picture names the carrots still drawn, so the two pulled go from their own places.
    const auto looks = recorder.Find("sprite", "obstacleCarrotFarm");
    ASSERT_FALSE(looks.empty());
    int drawn = 0;
    for (int i = 0; i < CarrotFarm::kCarrots; ++i) {
        const bool shown = (looks.back().value >> i & 1) != 0;
        drawn += shown;
        const bool pulled = std::find(farm->carrots.begin(), farm->carrots.end(), i) == farm->carrots.end();
        EXPECT_EQ(shown, !pulled) << "carrot " << i;
    }
    EXPECT_EQ(drawn, 7);

    ASSERT_TRUE(Use(UserItemType::Hammer, 3, 1));
    EXPECT_EQ(farm->health, 6);
    EXPECT_EQ(Goal(MissionType::Carrot), 6);

    // Four blocks touching two of its cells: two carrots, the most matches take in a move.
    ASSERT_TRUE(Tap(4, 0));
    EXPECT_EQ(farm->health, 4);
    EXPECT_EQ(Goal(MissionType::Carrot), 4);
}

TEST_F(OwnKindsTest, AnEmptiedCarrotFarmCrumblesWithoutCountingAgain) {
    LevelModel level = DrawLevel({}, {}, 20, Goals({{MissionType::Carrot, 9}, {MissionType::Block_6, 99}}),
                                 /*generate=*/true);
    Put(level, 3, 0, {BlockLayerType::CarrotFarm});
    ASSERT_TRUE(Start(level));
    // Five sweeps of two carrots each (the last finds one) pull all nine.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(Use(UserItemType::Horizontal, 3, 0)) << i;
    EXPECT_FALSE(At(3, 0).BlockObstacle && At(3, 0).BlockObstacle->IsLive());
    EXPECT_FALSE(At(4, 1).HasBlockObstacle());
    EXPECT_EQ(Goal(MissionType::Carrot), 0);
    EXPECT_EQ(recorder.Count("sound", "FARM_CARROT"), 9);
    EXPECT_EQ(recorder.Count("effect", "EFFECT_CARROT_FARM_BOOM"), 1);
}

// ---- block basket ----

TEST_F(OwnKindsTest, ABlockBasketTakesTwoFromARocketOneFromTheHammerAndOnlyItsColourFromMatches) {
    LevelModel level = DrawLevel({"", "", "", "", "", "________3", "________3", "________3", "h211____3"}, {},
                                 20, Goals({{MissionType::BlockBasket, 1}, {MissionType::Block_6, 1}}));
    Put(level, 4, 0, {BlockLayerType::BlockBasket, 4, 1});
    ASSERT_TRUE(Start(level));
    auto* basket = KindAt<BlockBasket>(4, 0);

    ASSERT_TRUE(Tap(2, 0));  // two blocks of its colour, one beside it
    EXPECT_EQ(basket->health, 3);
    EXPECT_EQ(basket->healthRealtime, 3);

    ASSERT_TRUE(Tap(0, 0));  // the rocket: two pops, the counter from 3 to 1
    EXPECT_EQ(basket->health, 1);
    EXPECT_EQ(basket->healthRealtime, 1);
    // The counter on the basket follows every pop: 4 when placed, then 3, 2, 1.
    std::vector<int> counted;
    for (const auto& e : recorder.Find("counter", "")) counted.push_back(e.value);
    EXPECT_EQ(counted, (std::vector<int>{4, 3, 2, 1}));
    EXPECT_EQ(recorder.Count("sound", "BLOCK_BASKET_POP"), 3);
    EXPECT_EQ(recorder.Count("effect", "EFFECT_BLOCK_BASKET_HIT"), 3);

    ASSERT_TRUE(Use(UserItemType::Hammer, 5, 1));
    EXPECT_FALSE(At(4, 0).HasBlockObstacle());
    EXPECT_EQ(Goal(MissionType::BlockBasket), 0);
    EXPECT_EQ(recorder.Count("sound", "BLOCK_BASKET_DIE"), 1);
}

TEST_F(OwnKindsTest, AMatchOfAnotherColourBesideABasketDoesNothing) {
    LevelModel level = DrawLevel({"", "", "", "", "", "", "", "", "__22_____"});
    Put(level, 4, 0, {BlockLayerType::BlockBasket, 3, 1});
    ASSERT_TRUE(Start(level));
    ASSERT_TRUE(Tap(2, 0));
    EXPECT_EQ(HealthAt(4, 0), 3);
    EXPECT_EQ(recorder.Count("sound", "BLOCK_BASKET_POP"), 0);
}

// ---- grape box and toy box ----

TEST_F(OwnKindsTest, AGrapeBoxIgnoresColoursItHasNotAndARocketTakesOneRemainingGrape) {
    LevelModel level = DrawLevel({"", "", "", "", "", "________3", "________3", "________3", "22_33_h_3"}, {},
                                 20, Goals({{MissionType::GrapeBox, 8}}));
    Put(level, 2, 0, {BlockLayerType::GrapeBox}, 1);
    Put(level, 5, 0, {BlockLayerType::GrapeBox}, 2);
    ASSERT_TRUE(Start(level));
    auto* left = KindAt<PartsBox>(2, 0);
    auto* right = KindAt<PartsBox>(5, 0);

    ASSERT_TRUE(Tap(0, 0));  // colour 2 beside the left box, which has no grape of colour 2
    EXPECT_EQ(left->health, 4);

    ASSERT_TRUE(Tap(3, 0));  // colour 3 beside both boxes
    EXPECT_EQ(left->health, 3);
    EXPECT_EQ(right->health, 3);
    EXPECT_EQ(right->aliveColors, (std::vector<int>{1, 5, 6}));
    EXPECT_EQ(Goal(MissionType::GrapeBox), 6);

    ASSERT_TRUE(Tap(6, 0));  // the rocket crosses both: a grape of a colour still there from each
    EXPECT_EQ(right->health, 2);
    EXPECT_EQ(right->aliveColors.size(), 2u);
    for (int c : right->aliveColors) EXPECT_TRUE(c == 1 || c == 5 || c == 6) << c;
    EXPECT_EQ(Goal(MissionType::GrapeBox), 4);
}

TEST_F(OwnKindsTest, AToyBoxLosesOneToyToAGroupOfFiveAndTwoToARocketAndTheRocketItChains) {
    LevelModel level = DrawLevel({"", "", "", "", "", "_______3_", "_______3_", "__111__3_", "h2211__5h"}, {},
                                 20, Goals({{MissionType::ToyBox, 5}}));
    Put(level, 5, 0, {BlockLayerType::ToyBox, 5, 0});
    ASSERT_TRUE(Start(level));
    auto* toys = KindAt<PartsBox>(5, 0);

    // Five blocks of colour 1, two of them beside the box: one toy.  The group leaves a rocket at
    // (2, 1), out of the way of the bottom row.
    ASSERT_TRUE(Tap(2, 1));
    EXPECT_EQ(toys->health, 4);
    EXPECT_EQ(Goal(MissionType::ToyBox), 4);

    // The row rocket crosses the box and chains the one at the far end, which crosses it again.
    ASSERT_TRUE(Tap(0, 0));
    EXPECT_EQ(toys->health, 2);
    EXPECT_EQ(Goal(MissionType::ToyBox), 2);
}

TEST_F(OwnKindsTest, ASolidBoxTakesOnlyItsColourAndGivesOnePartAHit) {
    LevelModel level =
        DrawLevel({"", "", "", "", "", "", "", "", "h11_22___"}, {}, 20, Goals({{MissionType::GrapeBox, 4}}));
    Put(level, 3, 0, {BlockLayerType::GrapeBox, 0, 2});
    ASSERT_TRUE(Start(level));
    auto* box = KindAt<PartsBox>(3, 0);
    ASSERT_TRUE(Tap(1, 0));  // colour 1 beside a box of colour 2
    EXPECT_EQ(box->health, 4);
    ASSERT_TRUE(Tap(4, 0));
    EXPECT_EQ(box->health, 3);
    EXPECT_EQ(std::count(box->shown.begin(), box->shown.end(), true), 3);
}

// ---- large tree ----

TEST_F(OwnKindsTest, ALargeTreeTakesOnlyItemsOnceAMove) {
    LevelModel level = DrawLevel({"", "", "", "", "", "______3__", "______3__", "______3__", "h11__222h"}, {},
                                 20, Goals({{MissionType::Tree, 1}, {MissionType::Block_6, 1}}));
    Put(level, 3, 0, {BlockLayerType::TreeL});
    ASSERT_TRUE(Start(level));
    BlockObstacleImpl* tree = ObstacleAt(3, 0);
    ASSERT_TRUE(Tap(1, 0));  // a match beside it does nothing
    EXPECT_EQ(tree->health, 3);
    // The row rocket and the one it chains (which clears the count): two monkeys leave.
    ASSERT_TRUE(Tap(0, 0));
    EXPECT_EQ(tree->health, 1);
    EXPECT_EQ(recorder.Count("effect", "EFFECT_TREE_L_HIT_1"), 1);
    EXPECT_EQ(recorder.Count("effect", "EFFECT_TREE_L_HIT_2"), 1);
    ASSERT_TRUE(Use(UserItemType::Hammer, 4, 1));
    EXPECT_FALSE(At(3, 0).HasBlockObstacle());
    EXPECT_EQ(Goal(MissionType::Tree), 0);
    EXPECT_EQ(recorder.Count("sound", "TREE"), 1);
}

// ---- the open-hit kinds ----

TEST_F(OwnKindsTest, ACuckooOpensOnAHitStaysOpenWhileHitAndClosesAfterAQuietMove) {
    LevelModel level = DrawLevel({"", "", "", "", "", "", "", "_____5__3", "11_225__3"}, {}, 20,
                                 Goals({{MissionType::Cuckoo, 2}}));
    Put(level, 2, 0, {BlockLayerType::Cuckoo}, 1);
    Put(level, 7, 0, {BlockLayerType::Cuckoo}, 2);
    ASSERT_TRUE(Start(level));
    BlockObstacleImpl* first = ObstacleAt(2, 0);
    BlockObstacleImpl* second = ObstacleAt(7, 0);

    ASSERT_TRUE(Tap(0, 0));  // beside the first: it opens and keeps its point
    EXPECT_TRUE(first->isOpened);
    EXPECT_EQ(first->health, 1);
    EXPECT_EQ(recorder.Count("sound", "CUCKOO_OPEN"), 1);

    ASSERT_TRUE(Tap(3, 0));  // beside it again, the next move: caught
    EXPECT_FALSE(At(2, 0).HasBlockObstacle());
    EXPECT_EQ(Goal(MissionType::Cuckoo), 1);

    ASSERT_TRUE(Tap(8, 0));  // beside the second: it opens
    EXPECT_TRUE(second->isOpened);
    ASSERT_TRUE(Tap(5, 0));  // a move that does not touch it: it closes, with its sound
    EXPECT_FALSE(second->isOpened);
    EXPECT_EQ(second->health, 1);
    EXPECT_EQ(recorder.Count("sound", "CUCKOO_CLOSE"), 1);
}

TEST_F(OwnKindsTest, AClosedCarrotCaseHitTwiceByItemsInOneMoveOpensAndLosesItsCarrot) {
    LevelModel level = DrawLevel({"", "", "", "", "", "", "", "", "h123_123h"}, {}, 20,
                                 Goals({{MissionType::GoldCarrot, 1}}));
    Put(level, 4, 0, {BlockLayerType::CarrotBox});
    ASSERT_TRUE(Start(level));
    BlockObstacleImpl* box = ObstacleAt(4, 0);
    ASSERT_FALSE(box->isOpened);
    // The row rocket opens it; the rocket it chains at the far end takes the carrot.
    ASSERT_TRUE(Tap(0, 0));
    EXPECT_TRUE(box->isOpened);
    EXPECT_FALSE(At(4, 0).HasBlockObstacle());
    EXPECT_EQ(Goal(MissionType::GoldCarrot), 0);
    EXPECT_EQ(recorder.Count("sound", "GRAPE_BOX_1"), 1);
    EXPECT_EQ(recorder.Count("sound", "MUD_BOTTLE"), 1);
}

TEST_F(OwnKindsTest, AMoleClosedAtTheHitTakesNothingAndComesUpTheNextMove) {
    LevelModel level =
        DrawLevel({"", "", "", "", "", "", "", "", "11_22_33_"}, {}, 20, Goals({{MissionType::Mole, 1}}));
    Put(level, 2, 0, {BlockLayerType::Mole});
    ASSERT_TRUE(Start(level));
    BlockObstacleImpl* mole = ObstacleAt(2, 0);
    ASSERT_TRUE(mole->isOpened);
    ASSERT_TRUE(Tap(6, 0));  // a move elsewhere: it goes down
    EXPECT_FALSE(mole->isOpened);
    EXPECT_EQ(recorder.Count("sound", "GOLD_CARROT_CLOSE"), 1);
    ASSERT_TRUE(Tap(0, 0));  // hit while down: nothing but the count; it comes up
    EXPECT_EQ(mole->health, 1);
    EXPECT_TRUE(mole->isOpened);
    ASSERT_TRUE(Tap(3, 0));  // hit while up: caught
    EXPECT_EQ(ObstacleAt(2, 0), nullptr);
    EXPECT_EQ(Goal(MissionType::Mole), 0);
}

// ---- paint ----

TEST_F(OwnKindsTest, APaintTakesTheColourOfItsFirstMatchAndThenOnlyThatColour) {
    LevelModel level = DrawLevel({"", "", "", "", "", "", "", "___44____", "44_55____"}, {}, 20,
                                 Goals({{MissionType::Paint, 1}}));
    Put(level, 2, 0, {BlockLayerType::Paint});
    ASSERT_TRUE(Start(level));
    BlockObstacleImpl* paint = ObstacleAt(2, 0);
    ASSERT_TRUE(Tap(0, 0));
    EXPECT_EQ(paint->health, 1);
    EXPECT_EQ(paint->ColorIndex, 4);
    EXPECT_EQ(recorder.Count("state", "Paint-04"), 1);
    ASSERT_TRUE(Tap(3, 0));  // colour 5 beside it: nothing; the 4s above come down beside it
    EXPECT_EQ(paint->health, 1);
    ASSERT_TRUE(Tap(3, 0));
    EXPECT_FALSE(At(2, 0).HasBlockObstacle());
    EXPECT_EQ(Goal(MissionType::Paint), 0);
    EXPECT_EQ(recorder.Find("effect", "EFFECT_PAINT").at(0).value, 4);
}

// ---- gold stone and pistachio ----

TEST_F(OwnKindsTest, ACrackedGoldStoneIgnoresMatchesAndFalls) {
    LevelModel level = DrawLevel({"", "", "", "", "", "", "", "11_______", "22_33___h"}, {}, 20,
                                 Goals({{MissionType::GoldStone, 1}}));
    Put(level, 2, 1, {BlockLayerType::GoldStone});
    ASSERT_TRUE(Start(level));
    BlockObstacleImpl* stone = ObstacleAt(2, 1);
    ASSERT_NE(stone, nullptr) << "a whole stone keeps its cell over a gap";
    EXPECT_TRUE(At(2, 0).IsEmpty());
    ASSERT_TRUE(Tap(0, 1));  // cracked: it falls into the gap
    EXPECT_EQ(stone->health, 1);
    EXPECT_EQ(At(2, 0).BlockObstacle, stone);
    EXPECT_FALSE(At(2, 1).HasBlockObstacle());
    ASSERT_TRUE(Tap(3, 0));  // a match beside the cracked stone
    EXPECT_EQ(stone->health, 1);
    ASSERT_TRUE(Tap(8, 0));  // the rocket breaks it
    EXPECT_EQ(Goal(MissionType::GoldStone), 0);
}

TEST_F(OwnKindsTest, APistachioTakesOnlyItemsUntilItsShellIsCracked) {
    LevelModel level = DrawLevel({"", "", "", "", "", "", "", "", "h11_22___"}, {}, 20,
                                 Goals({{MissionType::Pistachio, 1}}));
    Put(level, 3, 0, {BlockLayerType::Pistachio});
    ASSERT_TRUE(Start(level));
    BlockObstacleImpl* nut = ObstacleAt(3, 0);
    ASSERT_TRUE(Tap(1, 0));  // a match beside the shell
    EXPECT_EQ(nut->health, 2);
    EXPECT_EQ(nut->ItemHitType(), HitType::ItemOnly);
    ASSERT_TRUE(Use(UserItemType::Hammer, 3, 0));
    EXPECT_EQ(nut->health, 1);
    EXPECT_EQ(nut->ItemHitType(), HitType::Around);
    ASSERT_TRUE(Tap(4, 0));  // a match beside the cracked nut
    EXPECT_EQ(Goal(MissionType::Pistachio), 0);
}

// ---- colour changer ----

TEST_F(OwnKindsTest, AColourChangerTakesTheNextUsableColourAfterEveryMoveAndOnlyItsColourHitsIt) {
    LevelModel level = DrawLevel({"", "", "", "", "", "", "", "", "11_22_33_"}, {}, 20,
                                 Goals({{MissionType::ColorChanger, 1}}));
    Put(level, 2, 0, {BlockLayerType::ColorChanger});
    ASSERT_TRUE(Start(level));
    const std::vector<int> colors = board->UsableColors();
    ASSERT_GE(colors.size(), 2u);
    BlockObstacleImpl* chameleon = ObstacleAt(2, 0);
    EXPECT_EQ(chameleon->ColorIndex, colors[0]);
    ASSERT_TRUE(Tap(6, 0));
    EXPECT_EQ(chameleon->ColorIndex, colors[1]);
    EXPECT_EQ(recorder.Count("sound", "COLOR_CHANGER"), 1);
    // A match of its first colour beside it, now that it wears the next one.
    ASSERT_EQ(colors[0], 1);
    ASSERT_TRUE(Tap(0, 0));
    EXPECT_EQ(chameleon->health, 1);
}

// ---- mud ----

TEST_F(OwnKindsTest, AMudBottleHitOnceBecomesAFixedMudWorthItsPoints) {
    LevelModel level =
        DrawLevel({"", "", "", "", "", "", "", "", "11_22____"}, {}, 20, Goals({{MissionType::Mud, 1}}));
    Put(level, 2, 0, {BlockLayerType::MudBottle});
    ASSERT_TRUE(Start(level));
    BlockObstacleImpl* bottle = ObstacleAt(2, 0);
    EXPECT_FALSE(bottle->IsFixed());
    EXPECT_EQ(bottle->Score(), 0);
    auto muds = [&] {
        int n = 0;
        for (auto& cell : board->cells)
            n += cell.HasBlockObstacle() && cell.BlockObstacle->objectType == BlockLayerType::Mud;
        return n;
    };
    ASSERT_TRUE(Tap(0, 0));
    EXPECT_EQ(bottle->objectType, BlockLayerType::Mud);
    EXPECT_TRUE(bottle->IsFixed());
    EXPECT_EQ(bottle->Score(), 500);
    EXPECT_FALSE(board->MarkedThisMove(BlockLayerType::Mud)) << "a bottle broken is no mud cleared";
    // A bottle only broken does not stop the mud: it grows onto a free neighbour, a mud more to clear.
    EXPECT_EQ(muds(), 2);
    EXPECT_EQ(Goal(MissionType::Mud), 2);
    const int score = Score();
    ASSERT_TRUE(Tap(3, 0));
    EXPECT_EQ(ObstacleAt(2, 0), nullptr);
    EXPECT_GE(Score() - score, 500);
    EXPECT_TRUE(board->MarkedThisMove(BlockLayerType::Mud));
    // A move that destroyed a mud grows none.
    EXPECT_EQ(muds(), 1);
    EXPECT_EQ(Goal(MissionType::Mud), 1);
}

TEST_F(OwnKindsTest, AMudHeldByAJailDoesNotGrow) {
    LevelModel level = DrawLevel({"", "", "", "", "", "", "", "", "1_2_11_33"},
                                 {"", "", "", "", "", "", "", "", "__j"}, 20, Goals({{MissionType::Mud, 1}}));
    Put(level, 2, 0, {BlockLayerType::Mud});
    ASSERT_TRUE(Start(level));
    ASSERT_TRUE(Tap(7, 0));
    EXPECT_EQ(Goal(MissionType::Mud), 1);
    EXPECT_EQ(At(1, 0).BlockObstacle, nullptr);
    EXPECT_EQ(At(3, 0).BlockObstacle, nullptr);
}

}  // namespace
}  // namespace pomerel::test

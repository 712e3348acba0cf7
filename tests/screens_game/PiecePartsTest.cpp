// The pieces drawn in parts on the level screen (the toy and grape boxes, the large tree, the carrot
// farm, the tractor), the chameleon's change of colour and the basket's counter: what each picture
// entry draws, and how the parts go.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/TweenManager.h"
#include "foundation/Timeline.h"
#include "screens/game/BoardView.h"
#include "screens/game/PieceNodeView.h"
#include "screens/game/PieceParts.h"

namespace pomerel::test {
namespace {

// Checks how a piece's name and entry number become a body picture with shown and hidden parts,
// and how a live piece moves between such looks over time. The table test asks PieceParts
// directly, without a view. The PieceViewTest cases drive a PieceNodeView on a real Image node,
// step the clock by hand, and look at the child nodes named "Part", "CrossFade" and "Counter"
// between steps.
bool Ships(const std::string& sprite) {
    return std::filesystem::exists(std::string(POMEREL_RESOURCES) + "/Sprites/" + sprite + ".svg");
}

// One character per part in list order, '1' for shown. Hidden parts stay in the list, so the
// string's length also checks how many parts there are.
std::string Shown(const PieceParts& look) {
    std::string out;
    for (const PiecePart& part : look.parts) out += part.shown ? '1' : '0';
    return out;
}

TEST(PieceParts, EachEntryDrawsItsBodyAndTheRightPartsAndEveryPictureShips) {
    struct Case {
        const char* sprite;
        int entry;
        const char* body;
        const char* shown;
        const char* firstPart;
    };
    // Bits are read lowest first: 0b10110 gives "01101". For toys the thousands give the number of
    // parts. A non-zero hundreds digit means one solid colour with a count left, so 4203 shows the
    // first three of four toy_2 parts, and grape entry 601 shows one grape_6.
    const Case cases[] = {
        {"obstacleToyBox", 5000 + 0b10110, "game/toy_box", "01101", "game/toy_1"},  // mixed: by bits
        {"obstacleToyBox", 4000 + 200 + 3, "game/toy_box", "1110", "game/toy_2"},   // solid yellow, 3 left
        {"obstacleGraph", 0b1001, "game/grape_box", "1001", "game/grape_1"},
        {"obstacleGraph", 600 + 1, "game/grape_box", "1000", "game/grape_6"},
        {"obstacleTreeL", 3, "game/tree_l_3", "11", "game/monkey"},
        {"obstacleTreeL", 2, "game/tree_l_2", "01", "game/monkey"},
        {"obstacleTreeL", 1, "game/tree_l_1", "00", "game/monkey"},
        {"obstacleCarrotFarm", 0b100000101, "game/carrot_farm", "101000001", "game/carrot"},
        {"obstacleTractorGauge", 3 * 5 + 5, "game/tractor_4_4", "11", "game/tractor_wheel"},
    };
    for (const Case& c : cases) {
        const auto look = PieceParts::Of(c.sprite, c.entry);
        ASSERT_TRUE(look) << c.sprite;
        EXPECT_EQ(look->body, c.body) << c.sprite << " " << c.entry;
        EXPECT_EQ(Shown(*look), c.shown) << c.sprite << " " << c.entry;
        // The first part has its picture even when hidden, as with the mixed toy box, whose lowest
        // bit is 0.
        EXPECT_EQ(look->parts.front().sprite, c.firstPart) << c.sprite << " " << c.entry;
        EXPECT_TRUE(Ships(look->body)) << look->body;
        for (const PiecePart& part : look->parts) EXPECT_TRUE(Ships(part.sprite)) << part.sprite;
    }
    // An obstacle drawn as a single picture gives no value, which callers must test before using
    // the result.
    EXPECT_FALSE(PieceParts::Of("obstacleBox", 2));
}

// One piece's view on a board view's node, driven through time as the game does each frame.
class PieceViewTest : public testing::Test {
protected:
    PieceViewTest() : view(root) {
        image = view.BlockLayer()->Create<Image>("Piece", "game/toy_box");
        image->size = {132, 132};
        piece = std::make_unique<PieceNodeView>(view, *image);
    }
    // Steps whole frames of 1/60 s, the timeline first and the tweens after it, so delayed changes
    // and running animations both advance.
    void Pass(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            Timeline::Main().AdvanceBy(1.0 / 60);
            TweenManager::Instance().Update();
        }
    }
    // Looks at direct children only and leaves out destroyed nodes, which can still be in the
    // list.
    std::vector<Image*> Children(const char* name) {
        std::vector<Image*> out;
        for (const auto& child : image->Children()) {
            auto* found = dynamic_cast<Image*>(child.get());
            if (found && !found->IsDestroyed() && found->name == name) out.push_back(found);
        }
        return out;
    }

    // The order of these members matters: the view is built on root, and the piece holds
    // references to the view and the image, so the piece must be destroyed first and root last.
    Node root;
    BoardView view;
    Image* image = nullptr;
    std::unique_ptr<PieceNodeView> piece;
};

TEST_F(PieceViewTest, AToyThatGoesLeavesFromItsOwnPlaceAndTheOthersStay) {
    piece->SetSprite("obstacleToyBox", 4000 + 0b1111, 0);
    const std::vector<Image*> toys = Children("Part");
    ASSERT_EQ(toys.size(), 4u);
    const Vector2 third = toys[2]->position;
    // 0b1111 to 0b1011 clears bit 2, the third toy, after a delay of 0.2 s. At 0.3 s it is
    // therefore 0.1 s into leaving, and by 0.8 s it is inactive.
    piece->SetSprite("obstacleToyBox", 4000 + 0b1011, 0.2);
    Pass(0.3);
    EXPECT_TRUE(toys[2]->active);  // still popping where it sat
    EXPECT_EQ(toys[2]->position, third);
    Pass(0.5);
    EXPECT_FALSE(toys[2]->active);
    for (int i : {0, 1, 3}) EXPECT_TRUE(toys[static_cast<size_t>(i)]->active) << i;
    EXPECT_EQ(image->sprite, "game/toy_box");
}

TEST_F(PieceViewTest, AChameleonFadesFromItsOldColourToTheNewInHalfASecond) {
    piece->SetSprite("obstacleChameleon", 1, 0);  // placed: no fade
    EXPECT_TRUE(Children("CrossFade").empty());
    piece->Play("Chameleon", 0);
    piece->SetSprite("obstacleChameleon", 2, 0);
    // The piece takes the new picture at once; the old one lies over it as a child that fades out.
    EXPECT_EQ(image->sprite, "game/chameleon_2");
    const auto fading = Children("CrossFade");
    ASSERT_EQ(fading.size(), 1u);
    EXPECT_EQ(fading[0]->sprite, "game/chameleon_1");
    Pass(0.25);
    // Halfway through the fade alpha should be near 0.5; the wide bounds leave room for easing and
    // frame rounding. The next pass reaches 0.65 s, beyond the end.
    EXPECT_GT(fading[0]->alpha, 0.2f);
    EXPECT_LT(fading[0]->alpha, 0.8f);
    Pass(0.4);
    EXPECT_TRUE(Children("CrossFade").empty());
}

TEST_F(PieceViewTest, ABasketWritesItsCounterOnItself) {
    piece->ShowCounter(6, 0);
    piece->ShowCounter(4, 0.1);
    auto* counter = dynamic_cast<Label*>(image->Find("Counter"));
    ASSERT_NE(counter, nullptr);
    // The change to 4 waits 0.1 s, so without any time passed the label still reads 6.
    EXPECT_EQ(counter->Text(), "6");
    Pass(0.2);
    EXPECT_EQ(counter->Text(), "4");
}

TEST_F(PieceViewTest, ATractorsWheelsTurnWhileItDrives) {
    piece->SetSprite("obstacleTractor", 3, 0);
    const auto wheels = Children("Part");
    ASSERT_EQ(wheels.size(), 2u);
    Pass(0.3);
    EXPECT_EQ(wheels[0]->rotation, 0.f);
    piece->Play("Tractor Wheel", 0);
    Pass(0.2);
    EXPECT_NE(wheels[0]->rotation, 0.f);
    EXPECT_NE(wheels[1]->rotation, 0.f);
    // Its gauge showing the last block does not stop them.
    piece->SetSprite("obstacleTractorGauge", 15, 0);
    // Measured after the switch to the gauge's name. The wheel pointers from before it are still
    // used, so the switch must keep the same part nodes as well as their turning.
    const float turned = wheels[0]->rotation;
    Pass(0.1);
    EXPECT_NE(wheels[0]->rotation, turned);
}

}  // namespace
}  // namespace pomerel::test

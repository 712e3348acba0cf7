// The tap sequence: groups, their items and hints, neighbours, covers, items and combinations.
#include "BoardFixture.h"

namespace pomerel::test {
namespace {

using BT = BlockLayerType;

TEST_F(BoardTest, GroupSizesLeaveTheirItemsAndShowTheirHints) {
    struct Case {
        int size;
        ItemType hint;
        std::vector<ItemType> made;  // either of these
    };
    const Case cases[] = {
        {2, ItemType::None, {ItemType::None}},
        {4, ItemType::None, {ItemType::None}},
        {5, ItemType::RocketH, {ItemType::RocketH, ItemType::RocketV}},
        {6, ItemType::RocketH, {ItemType::RocketH, ItemType::RocketV}},
        {7, ItemType::Bomb, {ItemType::Bomb}},
        {8, ItemType::Bomb, {ItemType::Bomb}},
        {9, ItemType::Rainbow, {ItemType::Rainbow}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        std::string bottom;
        for (int x = 0; x < 9; ++x) bottom += x < c.size ? '1' : (x % 2 ? '2' : '3');
        Start(DrawLevel({"", "", "", "", "", "", "", "23", bottom}));
        EXPECT_EQ(At(0, 0).Block->hintType, c.hint);
        EXPECT_TRUE(Tap(0, 0));
        const ItemType made = ItemAt(0, 0);
        EXPECT_NE(std::find(c.made.begin(), c.made.end(), made), c.made.end()) << NameOf(made);
        if (made == ItemType::Rainbow) {
            EXPECT_EQ(ColorAt(0, 0), 1);
        }
        EXPECT_EQ(MovesLeft(), 19);
        board.reset();
        Timeline::ResetMain();
    }
}

TEST_F(BoardTest, ATapWithoutAGroupPlaysNothingAndCountsNoMove) {
    Start(DrawLevel({"", "", "", "", "", "", "", "", "123443"}));
    recorder.Clear();
    EXPECT_TRUE(Tap(0, 0));
    EXPECT_EQ(recorder.Count("state", "Nothing"), 1);
    EXPECT_EQ(MovesLeft(), 20);
    EXPECT_TRUE(board->IsTouchable);
    EXPECT_EQ(ColorAt(0, 0), 1);
}

TEST_F(BoardTest, AGroupClearsCountsItsGoalAndTheBlocksAboveFall) {
    Start(DrawLevel({"", "", "", "", "", "", "", "23", "1123___44"}, {}, 20, Goals({{MissionType::Block_1, 5}})));
    recorder.Clear();
    EXPECT_TRUE(Tap(1, 0));
    EXPECT_EQ(Goal(MissionType::Block_1), 3);
    EXPECT_EQ(Score(), 1000);  // 500 a block of a goal colour
    EXPECT_EQ(ColorAt(0, 0), 2);
    EXPECT_EQ(ColorAt(1, 0), 3);
    EXPECT_EQ(At(0, 1).Block, nullptr);
    EXPECT_EQ(recorder.Times("sound", "BLOCK"), (std::vector<double>{0.0}));
    EXPECT_EQ(MovesLeft(), 19);
}

TEST_F(BoardTest, TapsAreRefusedWhileAMoveRuns) {
    Start(DrawLevel({"", "", "", "", "", "", "", "2323", "1123"}));
    EXPECT_TRUE(Tap(0, 0, false));
    EXPECT_FALSE(board->IsTouchable);
    EXPECT_FALSE(Tap(2, 1, false));
    Timeline::Main().RunUntilIdle();
    EXPECT_TRUE(board->IsTouchable);
    EXPECT_EQ(MovesLeft(), 19);
}

TEST_F(BoardTest, ABoxIsHitOncePerMoveByAGroupButByEveryChainedRocket) {
    // The group 1-1-1-1 touches the box twice (left and below): one point.
    Start(DrawLevel({"", "", "", "", "", "", "", "1z", "111", }, {}, 20, Goals({{MissionType::Box, 1}})));
    ASSERT_TRUE(At(1, 1).BlockObstacle);
    Tap(0, 0);
    EXPECT_EQ(At(1, 1).BlockObstacle->health, 2);
    board.reset();

    // A lone rocket reaches the box and two touching rockets; each chained rocket hits the box again.
    Timeline::ResetMain();
    Start(DrawLevel({"", "", "", "", "", "", "", "", "h11_z__hh"}, {}, 20, Goals({{MissionType::Box, 1}})));
    BlockObstacleImpl* box = At(4, 0).BlockObstacle;
    ASSERT_TRUE(box);
    Tap(0, 0);
    EXPECT_EQ(box->health, 0);
    EXPECT_EQ(At(4, 0).BlockObstacle, nullptr);
    EXPECT_EQ(Goal(MissionType::Box), 0);
    EXPECT_EQ(recorder.Count("effect", "EFFECT_BOX_HIT"), 1);
}

TEST_F(BoardTest, CoversHoldOrFollowTheirBlocks) {
    // (2,0) is jailed: it is not part of the group; the match beside it frees it.
    Start(DrawLevel({"", "", "", "", "", "", "", "3", "111"}, {"", "", "", "", "", "", "", "", "u_j"}, 20,
                    Goals({{MissionType::Bubble, 1}})));
    ASSERT_TRUE(At(2, 0).HasJail());
    Tap(0, 0);
    EXPECT_FALSE(At(2, 0).HasJail());
    EXPECT_EQ(ColorAt(2, 0), 1);  // freed, not matched
    // The bubble over (0,0) popped with its block and counted its goal.
    EXPECT_TRUE(At(0, 0).HasBubble());
    EXPECT_FALSE(At(0, 0).HasCoverObstacle());
    EXPECT_EQ(Goal(MissionType::Bubble), 0);
    EXPECT_EQ(recorder.Count("sound", "ROPE"), 1);
    EXPECT_EQ(recorder.Count("sound", "BLOCK"), 0);  // the covers' hits make the sound

    // A rocket through a jail hits the jail and leaves the block.
    board.reset();
    Timeline::ResetMain();
    Start(DrawLevel({"", "", "", "", "", "", "", "", "h_2___11"}, {"", "", "", "", "", "", "", "", "__j"}));
    Tap(0, 0);
    EXPECT_FALSE(At(2, 0).HasJail());
    EXPECT_EQ(ColorAt(2, 0), 2);
}

TEST_F(BoardTest, TouchingItemsFireAsTheirCombination) {
    struct Case {
        const char* name;
        std::string row;  // tapped item at (0,0)
        const char* sound;
        double soundAt;
    };
    const Case cases[] = {
        {"rocket alone", "h", "ROCKET", 0.4},
        {"RocketC", "hv", "ROCKET_C", 0.8},
        {"GiantBomb", "bb", "GIANT_BOMB", 1.8},
        {"RocketBomb", "bh", "ROCKET_BOMB", 0.8},
        {"SuperBomb", "rR", "SUPER_BOMB", 0.4},
        {"RainbowBomb", "rbh", "RECORD", 0.4},
        {"RainbowRocket", "rh", "RECORD", 0.4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start(DrawLevel({"", "", "", "", "", "", "", "121212121", (c.row + "21212121").substr(0, 9)}));
        recorder.Clear();
        Tap(0, 0);
        const auto times = recorder.Times("sound", c.sound);
        ASSERT_FALSE(times.empty()) << recorder.Dump();
        EXPECT_NEAR(times.front(), c.soundAt, 1e-4);
        if (c.row.size() > 1) {
            EXPECT_EQ(recorder.Count("sound", "ITEM_COMBINE"), 1);
        }
        board.reset();
        Timeline::ResetMain();
    }
}

TEST_F(BoardTest, ARainbowBombTurnsItsColourIntoBombsThatFireOneByOne) {
    // Four blocks of colour 1 become bombs; the queue fires them after the board settles.
    Start(DrawLevel({"", "", "", "", "", "", "", "", "rb1_1_1_1"}));
    Tap(0, 0);
    EXPECT_EQ(recorder.Count("sound", "BOMB"), 4) << recorder.Dump();
    for (int x = 2; x < 9; x += 2) EXPECT_EQ(ColorAt(x, 0), -1);
}

TEST_F(BoardTest, ActionItemsCountNoMoveAndTheHammerRefusesItems) {
    Start(DrawLevel({"", "", "", "", "", "", "", "h_z", "1122"}));
    board->ActiveActionItem = UserItemType::Hammer;
    Tap(0, 1);  // an item: refused, still armed
    EXPECT_EQ(board->ActiveActionItem, UserItemType::Hammer);
    EXPECT_EQ(ItemAt(0, 1), ItemType::RocketH);
    recorder.Clear();
    Tap(2, 1);
    EXPECT_EQ(At(2, 1).BlockObstacle->health, 2);
    EXPECT_EQ(board->ActiveActionItem, UserItemType::None);
    EXPECT_EQ(MovesLeft(), 20);
    EXPECT_EQ(LevelManager::Instance().UsedActionHammer, 1);
    EXPECT_EQ(recorder.Times("sound", "A_HAMMER"), (std::vector<double>{1.8}));
}

}  // namespace
}  // namespace pomerel::test

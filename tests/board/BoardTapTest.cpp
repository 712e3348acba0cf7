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
    const TapOutcome outcome = board->Touch(At(0, 0));
    Timeline::Main().RunUntilIdle();
    EXPECT_EQ(outcome.kind, TapOutcome::Kind::Refused);
    EXPECT_EQ(outcome.reason, TapOutcome::Reason::NoGroup);
    EXPECT_EQ(recorder.Count("state", "Nothing"), 1);
    EXPECT_EQ(MovesLeft(), 20);
    EXPECT_TRUE(board->IsTouchable);
    EXPECT_EQ(ColorAt(0, 0), 1);
}

TEST_F(BoardTest, AGroupClearsCountsItsGoalAndTheBlocksAboveFall) {
    Start(DrawLevel({"", "", "", "", "", "", "", "23", "1123___44"}, {}, 20,
                    Goals({{MissionType::Block_1, 5}})));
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
    Start(DrawLevel(
        {
            "",
            "",
            "",
            "",
            "",
            "",
            "",
            "1z",
            "111",
        },
        {}, 20, Goals({{MissionType::Box, 1}})));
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
    ASSERT_TRUE(At(2, 0).IsLocked());
    Tap(0, 0);
    EXPECT_FALSE(At(2, 0).IsLocked());
    EXPECT_EQ(ColorAt(2, 0), 1);  // freed, not matched
    // The bubble over (0,0) popped with its block and counted its goal.
    EXPECT_TRUE(At(0, 0).CoverPopsWithBlock());
    EXPECT_FALSE(At(0, 0).HasCoverObstacle());
    EXPECT_EQ(Goal(MissionType::Bubble), 0);
    EXPECT_EQ(recorder.Count("sound", "ROPE"), 1);
    EXPECT_EQ(recorder.Count("sound", "BLOCK"), 0);  // the covers' hits make the sound

    // A rocket through a jail hits the jail and leaves the block.
    board.reset();
    Timeline::ResetMain();
    Start(DrawLevel({"", "", "", "", "", "", "", "", "h_2___11"}, {"", "", "", "", "", "", "", "", "__j"}));
    Tap(0, 0);
    EXPECT_FALSE(At(2, 0).IsLocked());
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
        {"rocket alone", "h", "ROCKET", 0.4},   {"RocketC", "hv", "ROCKET_C", 0.8},
        {"GiantBomb", "bb", "GIANT_BOMB", 1.8}, {"RocketBomb", "bh", "ROCKET_BOMB", 0.8},
        {"SuperBomb", "rR", "SUPER_BOMB", 0.4}, {"RainbowBomb", "rbh", "RECORD", 0.4},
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
    EXPECT_EQ(board->Play().Used.ActionHammer, 1);
    EXPECT_EQ(recorder.Times("sound", "A_HAMMER"), (std::vector<double>{1.8}));
}

}  // namespace
}  // namespace pomerel::test

namespace pomerel::test {
namespace {

TEST_F(BoardTest, ABombFiresAReachedBombSoonerThanAReachedRocket) {
    Start(DrawLevel({"", "", "", "", "", "", "", "_b", "b1____44"}));
    Tap(0, 0);
    const auto bombs = recorder.Times("sound", "BOMB");
    ASSERT_EQ(bombs.size(), 2u);
    EXPECT_NEAR(bombs[0], 0.4, 1e-5);
    EXPECT_NEAR(bombs[1], 0.6, 1e-5);
    board.reset();
    Timeline::ResetMain();
    recorder.Clear();
    Start(DrawLevel({"", "", "", "", "", "", "", "_h", "b1____44"}));
    Tap(0, 0);
    ASSERT_EQ(recorder.Times("sound", "BOMB").size(), 1u);
    ASSERT_EQ(recorder.Times("sound", "ROCKET").size(), 1u);
    EXPECT_NEAR(recorder.Times("sound", "ROCKET")[0], 0.8, 1e-5);
}

TEST_F(BoardTest, ARainbowWithoutTargetsPlaysItsShortBreak) {
    Start(DrawLevel({"", "", "", "", "", "", "", "", "r2___44"}));
    board->PerformItem(&At(0, 0), 0, true, false, false);
    EXPECT_FLOAT_EQ(board->itemDuration, 1.8f);
    EXPECT_EQ(recorder.Count("sound", "RECORD_SHORT"), 1);
}

TEST_F(BoardTest, NewPiecesWaitAboveTheBoardAndFallIn) {
    LevelModel level =
        DrawLevel({"", "", "", "", "", "", "222222222", "333333333", "444444444"}, {}, 20, {}, true);
    for (int y = 0; y < 3; ++y)
        level.cells[9 * y].blockLayer = BlockLayerType::Block, level.cells[9 * y].blockOptions.reset();
    Start(level);
    // Column 0 starts empty up to row 8: the first falldown's refill makes its nine pieces lowest
    // first, each 95.2 units above the one below from the height 520, and they fall in at 0.7 of the
    // speed of a fall inside the board.
    for (int y = 0; y < 9; ++y) {
        ASSERT_NE(At(0, y).Block, nullptr) << "row " << y;
        const float distance = 520 + (y + 1) * 95.2f - (y - 4) * 68.0f;
        std::vector<int> durations;
        for (const auto& e : recorder.Find("move", "")) {
            if (e.x == 0 && e.y == y) durations.push_back(e.value);
        }
        ASSERT_EQ(durations.size(), 1u) << "row " << y;
        EXPECT_NEAR(durations[0], distance * board->blockDownSpeed * 0.7f * 1000, 1) << "row " << y;
    }
    EXPECT_FALSE(board->MakeBlocks());
}

TEST_F(BoardTest, ABoardDestroyedMidMoveLeavesNothingBehind) {
    Start(DrawLevel({"", "", "", "", "", "", "", "", "h1111__44"}));
    Tap(1, 0, false);
    board.reset();
    Timeline::Main().RunUntilIdle();
    SUCCEED();
}

TEST_F(BoardTest, SkippingShowTimeDuringItsPauseConvertsNothing) {
    Start(DrawLevel({"", "", "", "", "", "", "", "2323", "1123___44"}, {}, 10,
                    Goals({{MissionType::Block_1, 2}})));
    int ends = 0;
    auto sub = board->OnShowTimeEnd.Subscribe([&] { ++ends; });
    Tap(0, 0, false);
    while (State() == GameState::Playing && !Timeline::Main().Idle()) {
        Timeline::Main().AdvanceTo(Timeline::Main().NextTime());
    }
    ASSERT_EQ(State(), GameState::Win);
    Timeline::Main().RunFor(1.0);
    board->SkipShowTime();
    board->SkipShowTime();
    Timeline::Main().RunUntilIdle();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(recorder.Count("trail", "EFFECT_TRAIL"), 0);
}

}  // namespace
}  // namespace pomerel::test

namespace pomerel::test {
namespace {

// Which cells of a full board a combination empties, tapped at (x, 0) with its partner beside it.
TEST_F(BoardTest, CombinationsReachTheirCells) {
    std::vector<std::string> full;
    for (int r = 0; r < 8; ++r) full.push_back(r % 2 ? "232323232" : "323232323");
    // RocketC at (4,0): its row and its column.
    auto rows = full;
    rows.push_back("2323hh232");
    Start(DrawLevel(rows));
    Tap(4, 0, false);
    const int before = static_cast<int>(board->blocks.size());
    EXPECT_EQ(before, 81 - 2 - (9 - 2) - 8);  // the two rockets, the rest of the row, the column above
    Timeline::Main().RunUntilIdle();
    board.reset();

    // A giant bomb in the corner reaches only the 4 x 4 part of its square that is on the board.
    Timeline::ResetMain();
    rows = full;
    rows.push_back("bb3232323");
    Start(DrawLevel(rows));
    Tap(0, 0, false);
    int broken = 0;
    for (int x = 0; x < 9; ++x) {
        for (int y = 0; y < 9; ++y) broken += At(x, y).Block == nullptr;
    }
    EXPECT_EQ(broken, 16);
}

TEST_F(BoardTest, SweepsReachTheirLineInOrder) {
    std::vector<std::string> rows;
    for (int r = 0; r < 9; ++r) rows.push_back(r % 2 ? "222222222" : "333333333");
    Start(DrawLevel(rows));
    board->ActiveActionItem = UserItemType::Vertical;
    recorder.Clear();
    const double start = Now();
    Tap(4, 4, false);
    std::vector<double> breaks;
    for (const auto& e : recorder.Entries()) {
        if (e.kind == "effect" && e.name == "EFFECT_BLOCK_BREAK") breaks.push_back(e.time - start);
    }
    ASSERT_EQ(breaks.size(), 9u);
    EXPECT_NEAR(breaks.front(), 0.469, 1e-5);
    EXPECT_NEAR(breaks.back(), 0.957, 1e-5);
    EXPECT_EQ(MovesLeft(), 20);
    EXPECT_NEAR(board->itemDuration, 0.9, 1e-6);
}

TEST_F(BoardTest, ABrokenBlockReportsItsGoalWithItsFlight) {
    Start(DrawLevel({"", "", "", "", "", "", "", "", "h1__44"}, {}, 20, Goals({{MissionType::Block_1, 3}})));
    std::vector<std::pair<MissionType, float>> died;
    auto sub = board->OnItemDie.Subscribe([&](Vector3, MissionType type, float delay, bool fly) {
        if (fly) died.push_back({type, delay});
    });
    Tap(0, 0, false);
    Timeline::Main().RunFor(0.27 + 0.0375);
    ASSERT_EQ(died.size(), 1u);
    EXPECT_EQ(died[0].first, MissionType::Block_1);
    EXPECT_EQ(Goal(MissionType::Block_1), 2);
}

}  // namespace
}  // namespace pomerel::test

namespace pomerel::test {
namespace {

// A group of five leaves a row or a column rocket with even chance (chi-squared, 1 degree of freedom,
// 0.01; one retry at 0.05 on a fresh sample).
TEST_F(BoardTest, AGroupOfFiveLeavesEitherRocketEvenly) {
    uint64_t seed = 1;
    auto sample = [&](int n) {
        int rows = 0;
        for (int i = 0; i < n; ++i) {
            Start(DrawLevel({"", "", "", "", "", "", "", "", "11111_232"}), true, {}, seed++);
            Tap(0, 0);
            rows += ItemAt(0, 0) == ItemType::RocketH;
            board.reset();
            Timeline::ResetMain();
        }
        const double expected = n / 2.0;
        return 2 * (rows - expected) * (rows - expected) / expected;
    };
    const double first = sample(400);
    if (first > 6.635) {
        EXPECT_LE(sample(400), 3.841) << "first sample chi-squared " << first;
    }
}

}  // namespace
}  // namespace pomerel::test

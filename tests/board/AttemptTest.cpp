// One attempt as a value: what a tap reports, two boards in one process, a copy played forward, and
// the end of a move that waits for its last break.
#include "BoardFixture.h"

namespace pomerel::test {
namespace {

// Runs `clock` until the board takes taps again or the attempt is over and nothing is pending.
void Settle(Board& board, Timeline& clock) {
    while (!board.IsSettled() && !clock.Idle() && clock.Now() < 36000) clock.AdvanceTo(clock.NextTime());
}

// The first cell of the first group, as a simple bot taps; null when there is none.
Cell* FirstGroup(Board& board) {
    for (auto& group : board.cellGroups) {
        if (board.WouldMatch(*group.front())) return group.front();
    }
    return nullptr;
}

// Plays the board to its end on `clock`, one tap whenever it settles; returns the taps made.
int PlayOut(Board& board, Timeline& clock) {
    int taps = 0;
    for (Settle(board, clock); board.GameState() == GameState::Playing && board.IsTouchable;
         Settle(board, clock)) {
        Cell* cell = FirstGroup(board);
        if (!cell || !board.Touch(*cell).Accepted()) break;
        ++taps;
    }
    clock.RunUntilIdle();
    return taps;
}

// What a board holds, cell by cell, to compare two boards.
std::vector<int> Picture(Board& board) {
    std::vector<int> cells;
    for (auto& cell : board.cells) {
        cells.push_back(cell.IsHole  ? -1
                        : cell.Block ? cell.Block->ColorIndex * 100 + static_cast<int>(cell.Block->itemType)
                                     : 0);
        cells.push_back(cell.HasBlockObstacle() ? cell.BlockObstacle->health : 0);
        cells.push_back(cell.HasCoverObstacle() ? 1 : 0);
    }
    return cells;
}

LevelModel GeneratedLevel(int goal) {
    std::vector<std::string> rows(9, "123412341");
    rows[4] = "xx1234zz2";
    return DrawLevel(rows, {}, 12, Goals({{MissionType::Block_1, goal}, {MissionType::Box, 4}}), true);
}

TEST_F(BoardTest, ATapSaysWhatItDid) {
    Start(DrawLevel({"", "", "", "", "", "", "", "2323", "1123h_.y"}));
    using K = TapOutcome::Kind;
    using R = TapOutcome::Reason;
    EXPECT_EQ(board->Touch(At(6, 0)).reason, R::NotOnBoard);
    board->ActiveActionItem = UserItemType::Hammer;
    EXPECT_EQ(board->Touch(At(5, 0)).reason, R::ToolRefused);  // an empty cell: the hammer stays armed
    Timeline::Main().RunUntilIdle();
    EXPECT_EQ(board->ActiveActionItem, UserItemType::Hammer);
    const TapOutcome used = board->Touch(At(7, 0));
    EXPECT_EQ(used.kind, K::ActionItemUsed);
    EXPECT_EQ(used.tool, UserItemType::Hammer);
    Timeline::Main().RunUntilIdle();
    EXPECT_EQ(board->Touch(At(0, 0)).kind, K::GroupCleared);
    EXPECT_EQ(board->Touch(At(2, 0)).reason, R::NotAccepting);  // the move is under way
    Timeline::Main().RunUntilIdle();
    EXPECT_EQ(board->Touch(At(4, 0)).kind, K::ItemFired);
    Timeline::Main().RunUntilIdle();
    const AttemptResult result = board->Play().Result();
    EXPECT_EQ(result.movesUsed, 2);
    EXPECT_EQ(result.itemsUsed.ActionHammer, 1);
}

TEST_F(BoardTest, TwoLevelsPlayedInterleavedEndAsEachPlayedAlone) {
    const LevelModel levels[2] = {GeneratedLevel(30), GeneratedLevel(99)};
    AttemptResult alone[2];
    for (int i = 0; i < 2; ++i) {
        Board solo(levels[i], Attempt(100 + i));
        ASSERT_TRUE(solo.StartGame());
        PlayOut(solo, Timeline::Main());
        alone[i] = solo.Play().Result();
    }

    Board a(levels[0], Attempt(100)), b(levels[1], Attempt(101));
    ASSERT_TRUE(a.StartGame());
    ASSERT_TRUE(b.StartGame());
    Timeline& clock = Timeline::Main();
    for (int step = 0;
         step < 100000 && (a.GameState() == GameState::Playing || b.GameState() == GameState::Playing);
         ++step) {
        bool tapped = false;
        for (Board* board : {&a, &b}) {
            if (board->IsSettled() && board->GameState() == GameState::Playing) {
                if (Cell* cell = FirstGroup(*board)) tapped = board->Touch(*cell).Accepted() || tapped;
            }
        }
        if (!tapped) {
            if (clock.Idle()) break;
            clock.AdvanceTo(clock.NextTime());
        }
    }
    clock.RunUntilIdle();
    for (int i = 0; i < 2; ++i) {
        const AttemptResult together = (i == 0 ? a : b).Play().Result();
        EXPECT_EQ(together.state, alone[i].state) << i;
        EXPECT_EQ(together.score, alone[i].score) << i;
        EXPECT_EQ(together.movesUsed, alone[i].movesUsed) << i;
        EXPECT_EQ(together.goalsLeft, alone[i].goalsLeft) << i;
    }
}

TEST_F(BoardTest, ACopyPlaysOnWithoutTouchingTheOriginal) {
    Start(GeneratedLevel(99));
    for (int k = 0; k < 3; ++k) {
        Settle(*board, Timeline::Main());
        ASSERT_TRUE(board->Touch(*FirstGroup(*board)).Accepted());
    }
    Settle(*board, Timeline::Main());
    ASSERT_TRUE(board->IsSettled());
    const std::vector<int> before = Picture(*board);
    const AttemptResult resultBefore = board->Play().Result();

    Timeline aside;
    BoardRecorder forkRecorder(&aside);
    std::unique_ptr<Board> copy = board->Fork(&forkRecorder, &aside);
    ASSERT_TRUE(copy);
    EXPECT_EQ(Picture(*copy), before);
    const int taps = PlayOut(*copy, aside);
    EXPECT_GT(taps, 0);
    EXPECT_NE(copy->GameState(), GameState::Playing);

    // The original has not moved, and played on the same way it ends as its copy did.
    EXPECT_EQ(Picture(*board), before);
    EXPECT_EQ(board->Play().Result().score, resultBefore.score);
    EXPECT_EQ(board->Play().Result().movesUsed, resultBefore.movesUsed);
    EXPECT_EQ(board->GameState(), GameState::Playing);
    PlayOut(*board, Timeline::Main());
    EXPECT_EQ(board->Play().Result().state, copy->Play().Result().state);
    EXPECT_EQ(board->Play().Result().score, copy->Play().Result().score);
    EXPECT_EQ(Picture(*board), Picture(*copy));

    // A board in the middle of a move cannot be copied.
    board.reset();
    Start(GeneratedLevel(99));
    board->Touch(*FirstGroup(*board));
    EXPECT_FALSE(board->Fork());
}

// The last move that completes every goal wins, even when the goal's last block is the farthest
// break of the item, later than the board settles (nothing falls on these boards).
TEST_F(BoardTest, TheLastMoveWinsWhenItsFarthestBreakCompletesTheGoal) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        UserItemType tool;
        int x, y;
    };
    const Case cases[] = {
        {"row rocket", {"", "", "", "", "", "", "", "___44", "h.......1"}, UserItemType::None, 0, 0},
        {"column rocket", {"1", ".", ".", ".", ".", ".", ".", ".", "v__44"}, UserItemType::None, 0, 0},
        {"two rockets", {"", "", "", "", "", "", "", "___44", "hv......1"}, UserItemType::None, 0, 0},
        {"column sweep", {"1", ".", ".", ".", ".", ".", ".", ".", "2__44"}, UserItemType::Vertical, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        board.reset();
        Timeline::ResetMain();
        Start(DrawLevel(c.rows, {}, 1, Goals({{MissionType::Block_1, 1}})));
        std::vector<AttemptResult> ends;
        auto sub = board->OnAttemptEnd.Subscribe([&](const AttemptResult& r) { ends.push_back(r); });
        board->ActiveActionItem = c.tool;
        ASSERT_TRUE(Tap(c.x, c.y));
        EXPECT_EQ(Goal(MissionType::Block_1), 0);
        EXPECT_EQ(State(), GameState::Win);
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_TRUE(ends[0].Won());
    }
}

}  // namespace
}  // namespace pomerel::test

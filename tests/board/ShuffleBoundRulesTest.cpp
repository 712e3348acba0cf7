// The shuffle's bound: a board on which no arrangement gives a move takes the no-shuffle path, but
// a move that won the level keeps its win.
#include "BoardFixture.h"

namespace pomerel::test {
namespace {

TEST_F(BoardTest, AShuffleThatGivesUpLeavesAWonLevelWon) {
    struct Case {
        const char* name;
        int goal;  // blocks of colour 1 to collect; the move collects 2
        GameState state;
        int noShuffle;
        bool touchable;
    };
    const Case cases[] = {
        {"the move completes the goals", 2, GameState::Win, 0, false},
        {"goals are left", 3, GameState::Playing, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int noShuffle = 0, showTimeEnds = 0;
        // After the pair is cleared two blocks of colour 2 are left on cells that touch no other
        // cell: the board can be shuffled (two of a colour) but no arrangement gives a move.
        Start(DrawLevel({".........", ".........", ".........", ".........", "....2.2..", ".........",
                         ".........", ".........", "11......."},
                        {}, 5, Goals({{MissionType::Block_1, c.goal}})));
        auto sub = board->OnNoShuffle.Subscribe([&] { ++noShuffle; });
        auto end = board->OnShowTimeEnd.Subscribe([&] { ++showTimeEnds; });
        ASSERT_TRUE(Tap(0, 0));
        EXPECT_EQ(State(), c.state);
        EXPECT_EQ(noShuffle, c.noShuffle);
        EXPECT_EQ(board->IsTouchable, c.touchable);
        EXPECT_EQ(showTimeEnds, c.state == GameState::Win ? 1 : 0);
    }
}

}  // namespace
}  // namespace pomerel::test

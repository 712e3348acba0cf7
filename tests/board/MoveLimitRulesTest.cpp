// The move limit at the end of a move: goals done win, moves left go on, none left lose.  A level
// given no moves at all (a move limit of 0, as remote configuration can set) ends after its one tap
// instead of counting on below zero, and a win never takes points away for the moves.
#include "BoardFixture.h"

namespace pomerel::test {
namespace {

TEST_F(BoardTest, TheMoveLimitEndsTheLevel) {
    struct Case {
        const char* name;
        int moves;
        int goal;  // blocks of colour 1 to collect; the tap collects 2
        GameState state;
        bool noMoves;
        int score;  // 2 blocks of a goal colour (500 each) and the moves left × 2000 at a win
    };
    const Case cases[] = {
        {"moves left", 3, 5, GameState::Playing, false, 1000},
        {"the last move", 1, 5, GameState::Lose, true, 1000},
        {"the last move wins", 1, 2, GameState::Win, false, 1000},
        {"a win with moves left", 3, 2, GameState::Win, false, 1000 + 2 * 2000},
        {"no moves at all", 0, 5, GameState::Lose, true, 1000},
        {"no moves at all, won", 0, 2, GameState::Win, false, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool noMoves = false;
        Start(DrawLevel({"", "", "", "", "", "", "", "23232323", "11232323"}, {}, c.moves,
                        Goals({{MissionType::Block_1, c.goal}})));
        auto sub = board->OnNoMoves.Subscribe([&] { noMoves = true; });
        ASSERT_TRUE(Tap(0, 0));
        EXPECT_EQ(State(), c.state);
        EXPECT_EQ(noMoves, c.noMoves);
        EXPECT_EQ(board->IsTouchable, c.state == GameState::Playing);
        EXPECT_EQ(Score(), c.score);
    }
}

}  // namespace
}  // namespace pomerel::test

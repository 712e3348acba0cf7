// The start of a level: colours out of range refuse the level, the first falldown also refills, and
// a board that starts on the no-shuffle path takes no taps.
#include "BoardFixture.h"
#include "foundation/Log.h"

namespace pomerel::test {
namespace {

// Cells the level leaves empty (a block without a colour) are filled by the first refill, whether
// the level starts at once or after its boosters have arrived.
TEST_F(BoardTest, EmptyCellsAreFilledByTheFirstRefill) {
    struct Case {
        const char* name;
        std::vector<UserItemType> boosters;
        double fallsAt;  // when the pieces start falling in
    };
    const Case cases[] = {
        {"no boosters", {}, 0.0},
        {"one booster", {UserItemType::BoostBomb}, 0.75},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.Clear();
        const double start = Now();
        // Rows 1 to 8 are blocks without a colour; the columns generate colours 1 to 3.
        Start(DrawLevel({"", "", "", "", "", "", "", "", "112233112"}, {}, 20, {}, true), true, c.boosters);
        for (int y = 0; y < 9; ++y) {
            for (int x = 0; x < 9; ++x) ASSERT_NE(At(x, y).Block, nullptr) << x << "," << y;
        }
        // The nine pieces of the top row came from above the board and fell in at the start.
        int topFalls = 0;
        for (const auto& e : recorder.Find("move", "")) {
            if (e.y != 8) continue;
            ++topFalls;
            EXPECT_NEAR(e.time - start, c.fallsAt, 1e-6);
        }
        EXPECT_EQ(topFalls, 9);
        EXPECT_TRUE(board->IsTouchable);
    }
}

// A board with fewer than two blocks can be neither shuffled nor recoloured: the start raises
// OnNoShuffle and the board stays closed to taps, as after any move that ends that way.
TEST_F(BoardTest, AStartOnTheNoShufflePathTakesNoTaps) {
    int noShuffle = 0;
    Subscription sub;
    onBuilt = [&](Board& b) { sub = b.OnNoShuffle.Subscribe([&] { ++noShuffle; }); };
    Start(DrawLevel({".........", ".........", ".........", ".........", ".........", ".........",
                     ".........", ".........", "1........"}));
    EXPECT_EQ(noShuffle, 1);
    EXPECT_FALSE(board->IsTouchable);
    EXPECT_FALSE(Tap(0, 0));
}

// Colours run from 1 to 6: a block or rainbow of another colour would count for the goal numbered
// like it (7 is the box), so such a level is refused with a logged error.
TEST_F(BoardTest, ColoursPastSixRefuseTheLevel) {
    struct Case {
        char piece;  // as drawn: a block or a rainbow
        int color;
        bool plays;
    };
    const Case cases[] = {{'1', 6, true}, {'1', 7, false}, {'r', 6, true}, {'r', 9, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.piece << " of colour " << c.color);
        LogCapture log;
        LevelModel level = DrawLevel({"", "", "", "", "", "", "", "", std::string(1, c.piece) + "1122"});
        level.cells[0].SetColor(c.color);
        EXPECT_EQ(Start(level), c.plays);
        EXPECT_EQ(log.Contains("colours run from 1 to 6"), !c.plays);
    }
}

}  // namespace
}  // namespace pomerel::test

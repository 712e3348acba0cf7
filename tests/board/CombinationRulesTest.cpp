// The four combinations that sweep cells, tapped in the middle of a full board: which cells they
// reach, when the blocks there break, when the screen shakes, how long the firing lasts, and the
// tapped item's combined break.
#include <algorithm>
#include <cmath>

#include "BoardFixture.h"

namespace pomerel::test {
namespace {

TEST_F(BoardTest, CombinationsBreakTheirCellsAtTheirTimes) {
    struct Case {
        const char* name;
        char tapped, partner;  // at (4,4) and (5,4)
        int broken;            // plain blocks broken
        double firstBreak, lastBreak;
        const char* shake;  // "" for none
        double shakeAt;
        double duration;
        const char* effect;  // the tapped item's break, 0.4 s after the tap
        const char* sound;
        double soundAt;
    };
    const double cell = 68 * 0.00055;
    const Case cases[] = {
        // Row 4 (7 blocks besides the two items) and column 4 (8 blocks); 0.67 s + distance.
        {"RocketC", 'h', 'v', 15, 0.67 + cell, 0.67 + 4 * cell, "", 0, 0.9, "EFFECT_ROCKET_V", "ROCKET_C",
         0.8},
        // The 7 x 7 square at once, 1.8 s after the tap.
        {"GiantBomb", 'b', 'b', 47, 1.8, 1.8, "GiantBomb", 1.8, 2.4, "EFFECT_GIANT_BOMB", "GIANT_BOMB", 1.8},
        // Rows 3 to 5 and columns 3 to 5; 1.0 s + distance, the farthest at (0,3) and its kin.
        {"RocketBomb", 'b', 'h', 43, 1.0 + cell, 1.0 + std::sqrt(17.0) * cell, "RocketBomb", 1.0, 1.73,
         "EFFECT_BOMB_ROCKET", "ROCKET_BOMB", 0.8},
        // Every cell; 2.9 s + 0.0008 a unit, the corners last.
        {"SuperBomb", 'r', 'R', 79, 2.9 + 68 * 0.0008, 2.9 + std::sqrt(32.0) * 68 * 0.0008, "SuperBomb", 3.0,
         4.4, "EFFECT_SUPER_BOMB", "SUPER_BOMB", 0.4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> rows;
        for (int r = 0; r < 9; ++r) rows.push_back(r % 2 ? "232323232" : "323232323");
        rows[4][4] = c.tapped;
        rows[4][5] = c.partner;
        Start(DrawLevel(rows));
        std::vector<double> shakes;
        const double start = Now();
        auto giant = board->ShakeByGiantBomb.Subscribe([&] { shakes.push_back(Now() - start); });
        auto rocketBomb = board->ShakeByRocketBomb.Subscribe([&] { shakes.push_back(Now() - start); });
        auto super = board->ShakeBySuperBomb.Subscribe([&](Vector3) { shakes.push_back(Now() - start); });
        recorder.Clear();
        ASSERT_TRUE(Tap(4, 4, false));

        std::vector<double> breaks;
        for (const auto& e : recorder.Find("effect", "EFFECT_BLOCK_BREAK")) breaks.push_back(e.time - start);
        std::sort(breaks.begin(), breaks.end());
        ASSERT_EQ(static_cast<int>(breaks.size()), c.broken);
        EXPECT_NEAR(breaks.front(), c.firstBreak, 1e-4);
        EXPECT_NEAR(breaks.back(), c.lastBreak, 1e-4);
        EXPECT_NEAR(board->itemDuration, c.duration, 1e-5);
        const auto effect = recorder.Find("effect", c.effect);
        ASSERT_EQ(effect.size(), 1u);
        EXPECT_NEAR(effect[0].time - start, 0.4, 1e-6);
        const auto sound = recorder.Times("sound", c.sound);
        ASSERT_EQ(sound.size(), 1u);
        EXPECT_NEAR(sound[0] - start, c.soundAt, 1e-6);

        Timeline::Main().RunUntilIdle();
        if (*c.shake) {
            ASSERT_EQ(shakes.size(), 1u);
            EXPECT_NEAR(shakes[0], c.shakeAt, 1e-6);
        } else {
            EXPECT_TRUE(shakes.empty());
        }
    }
}

}  // namespace
}  // namespace pomerel::test

// The four single items, tapped alone in the middle of a full board: the blocks they break and
// when, how long the firing lasts, the item's own break, and the points the tap adds.
#include <algorithm>

#include "BoardFixture.h"

namespace pomerel::test {
namespace {

TEST_F(BoardTest, SingleItemsBreakTheirCellsAtTheirTimes) {
    struct Case {
        const char* name;
        char item;  // at (4,4)
        int broken;
        double firstBreak, lastBreak;  // the rainbow: its first and last trail instead
        double duration;
        const char* effect;  // the item's break, at the tap
        const char* sound;
        double soundAt;
        int score;  // the item's own points and 10 a block (no goal for colours 2 and 3)
    };
    const double cell = 68 * 0.00055;
    const Case cases[] = {
        {"RocketH", 'h', 8, 0.27 + cell, 0.27 + 4 * cell, 0.5, "EFFECT_ROCKET_H", "ROCKET", 0.4, 250 + 80},
        {"RocketV", 'v', 8, 0.27 + cell, 0.27 + 4 * cell, 0.5, "EFFECT_ROCKET_V", "ROCKET", 0.4, 250 + 80},
        {"Bomb", 'b', 8, 0.4, 0.4, 0.5, "EFFECT_BOMB", "BOMB", 0.4, 500 + 80},
        // Forty blocks of colour 2: trails from 0.25 s, 1.5 / 40 apart.
        {"Rainbow", 'R', 40, 0.25, 0.25 + 39 * 1.5 / 40, 2.8, "EFFECT_RAINBOW", "RECORD", 0, 1000 + 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> rows;
        for (int r = 0; r < 9; ++r) rows.push_back(r % 2 ? "232323232" : "323232323");
        rows[4][4] = c.item;
        Start(DrawLevel(rows));
        int bombShakes = 0;
        auto shake = board->ShakeByBomb.Subscribe([&] { ++bombShakes; });
        recorder.Clear();
        const double start = Now();
        ASSERT_TRUE(Tap(4, 4, false));

        std::vector<double> times;
        const bool rainbow = c.item == 'R';
        for (const auto& e : recorder.Find(rainbow ? "trail" : "effect",
                                           rainbow ? "EFFECT_RAINBOW_TRAIL" : "EFFECT_BLOCK_BREAK")) {
            times.push_back(e.time - start);
        }
        std::sort(times.begin(), times.end());
        ASSERT_EQ(static_cast<int>(times.size()), c.broken);
        EXPECT_NEAR(times.front(), c.firstBreak, 1e-4);
        EXPECT_NEAR(times.back(), c.lastBreak, 1e-4);
        EXPECT_EQ(recorder.Count("effect", "EFFECT_BLOCK_BREAK"), c.broken);
        EXPECT_NEAR(board->itemDuration, c.duration, 1e-5);
        const auto effect = recorder.Find("effect", c.effect);
        ASSERT_EQ(effect.size(), 1u);
        EXPECT_NEAR(effect[0].time - start, 0, 1e-6);
        const auto sound = recorder.Times("sound", c.sound);
        ASSERT_EQ(sound.size(), 1u);
        EXPECT_NEAR(sound[0] - start, c.soundAt, 1e-6);

        Timeline::Main().RunUntilIdle();
        EXPECT_EQ(Score(), c.score);
        EXPECT_EQ(bombShakes, c.item == 'b' ? 1 : 0);
    }
}

}  // namespace
}  // namespace pomerel::test

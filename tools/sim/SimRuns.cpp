/*
 * Plays a level with a bot once or many times and sums up the outcomes. PlayRuns derives a seed
 * for each run, PlayOnce alternates between waiting for the board and tapping until the game stops
 * taking taps, and RunTally::Add folds in each result. The averages are computed on demand from
 * the sums, over the runs that were not refused.
 */
#include "SimRuns.h"

#include <algorithm>

namespace pomerel::sim {

// Seed 2, run 5 gives 2000011. Series of neighbouring seeds stay apart for the first 1000003 runs;
// run 1000003 of seed 1 equals run 0 of seed 2. Overflow wraps, as the type is unsigned.
uint64_t RunSeed(uint64_t seed, uint64_t run) {
    return seed * 1000003u + run;
}

SimResult PlayOnce(const LevelModel& level, uint64_t seed, BotKind bot,
                   const std::vector<UserItemType>& boosters, std::vector<SimTap>* taps) {
    SimGame game;
    if (!game.Start(level, seed, boosters)) {
        SimResult refused;
        refused.refused = true;
        refused.refusal = game.board().Refusal();
        return refused;
    }
    // Derived from the run's seed, so the bot's choices repeat with it, yet never equal to that
    // seed.
    Random botRandom(seed ^ 0x9E3779B97F4A7C15ull);
    int made = 0;
    // A level ends within its moves; the bound only guards against a board that never ends.
    for (int tap = 0; tap < 10000 && game.WaitForTap(); ++tap) {
        const SimTap chosen = ChooseTap(game, bot, game.LegalTaps(), botRandom);
        if (taps) taps->push_back(chosen);
        game.Tap(chosen);
        ++made;
    }
    SimResult result = game.Finish();
    result.taps = made;
    return result;
}

// A refused run counts only in runs and refused, and the first refusal text is kept.
void RunTally::Add(const SimResult& result) {
    ++runs;
    if (result.refused) {
        ++refused;
        if (refusal.empty()) refusal = result.refusal;
        return;
    }
    wins += result.state == GameState::Win;
    movesUsed += static_cast<uint64_t>(std::max(0, result.movesUsed));
    taps += static_cast<uint64_t>(result.taps);
    scoreSum += result.score;
    progressSum += result.goalProgress;
    ++stars[std::clamp(result.stars, 0, 3)];
}

namespace {
// With no played runs the average is 0 instead of a division by zero.
double Over(double sum, uint64_t count) {
    return count ? sum / static_cast<double>(count) : 0.0;
}
}  // namespace

double RunTally::WinRate() const {
    return Over(static_cast<double>(wins), Played());
}
double RunTally::AvgMovesUsed() const {
    return Over(static_cast<double>(movesUsed), Played());
}
double RunTally::AvgScore() const {
    return Over(static_cast<double>(scoreSum), Played());
}
double RunTally::GoalProgress() const {
    return Over(progressSum, Played());
}
double RunTally::AvgStars() const {
    // Runs without a star count only in the divisor: stars {2, 1, 1, 4} give 15 / 8 = 1.875.
    return Over(static_cast<double>(stars[1] + 2 * stars[2] + 3 * stars[3]), Played());
}

RunTally PlayRuns(const LevelModel& level, uint64_t seed, uint64_t runs, BotKind bot,
                  const std::vector<UserItemType>& boosters, bool stopAtFirstWin) {
    RunTally tally;
    for (uint64_t run = 0; run < runs; ++run) {
        const SimResult result = PlayOnce(level, RunSeed(seed, run), bot, boosters);
        tally.Add(result);
        // Checked after Add, so the run that ends the series is counted: a first win in the third
        // run gives runs 3 and a win rate of 1/3.
        if (result.refused || (stopAtFirstWin && result.state == GameState::Win)) break;
    }
    return tally;
}

}  // namespace pomerel::sim

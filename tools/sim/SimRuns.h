#pragma once

// Seeded plays of one level by a bot, and what they add up to: what the play, generate and report
// commands count.  A run is a pure function of the level, its seed, the bot and the boosters.

#include <cstdint>
#include <string>
#include <vector>

#include "bots/SimBot.h"
#include "SimLevelArgs.h"

namespace pomerel::sim {

// The seed of run `run` of a series seeded `seed`, so a replay can start any run on its own.
uint64_t RunSeed(uint64_t seed, uint64_t run);

// Plays one run to its end.  `taps`, when given, receives every tap made, with its time.
SimResult PlayOnce(const LevelModel& level, uint64_t seed, BotKind bot, const std::vector<UserItemType>& boosters,
                   std::vector<SimTap>* taps = nullptr);

struct RunTally {
    uint64_t runs = 0;
    uint64_t refused = 0;  // runs whose board refused the level
    uint64_t wins = 0;
    uint64_t movesUsed = 0;
    uint64_t taps = 0;
    int64_t scoreSum = 0;
    uint64_t stars[4] = {};
    double progressSum = 0;
    std::string refusal;  // why the board refused, when it did

    void Add(const SimResult& result);
    uint64_t Played() const { return runs - refused; }
    double WinRate() const;
    double AvgMovesUsed() const;
    double AvgScore() const;
    double GoalProgress() const;
    // Stars of the average run: 0 to 3 (the mean of each run's stars).
    double AvgStars() const;
};

// Runs 0 .. runs-1 of the series `seed`; with `stopAtFirstWin` it stops after the first win.
RunTally PlayRuns(const LevelModel& level, uint64_t seed, uint64_t runs, BotKind bot,
                  const std::vector<UserItemType>& boosters = {}, bool stopAtFirstWin = false);

}  // namespace pomerel::sim

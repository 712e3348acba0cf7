#pragma once

// Tunes a designed level to its place on the curve of difficulty: chooses its moves (and eases the
// design when even many moves are not enough) so that the greedy bot wins about as often as the curve
// asks, then checks that the level is winnable.
//
// Winnable: the board builds it, the greedy bot wins at least 5 % of 200 seeded runs, and the
// lookahead bot wins at least one of 10 seeded runs.

#include <string>

#include "level/LevelModel.h"

namespace pomerel::sim {

// The greedy bot's win rate the level aims at: falling slowly from about 0.8 to 0.35 over the 2,000
// levels, a little easier at the start of each ten and on tutorial levels, much harder on hard levels.
double TargetWinRate(int number);
bool IsHardLevel(int number);

constexpr int kWinnableRuns = 200;
constexpr double kWinnableRate = 0.05;
constexpr int kLookaheadTries = 10;

struct TunedLevel {
    LevelModel level;
    double target = 0;
    double greedyRate = 0;  // over kWinnableRuns runs
    bool lookaheadWon = false;
    int ease = 0;
    std::string failure;  // empty when the level is good
};

TunedLevel TuneLevel(int number);

// Whether a level (shipped or made) is winnable by the rule above; `why` says what failed.
bool IsWinnable(const LevelModel& level, uint64_t seed, std::string* why = nullptr, double* greedyRate = nullptr);

}  // namespace pomerel::sim

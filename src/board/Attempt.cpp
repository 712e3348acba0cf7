/*
 * Tracks one play of a level. Begin has to come first: it resets the counters, loads goals and
 * score from the level and sets the time Record measures from. MoveLeft, GoalProgress and Result
 * only read that state.
 */
#include "board/Attempt.h"

#include <algorithm>
#include <limits>

namespace pomerel {

int32_t Attempt::MoveLeft() const {
    // Summed in 64 bits so that a huge ExtraMove saturates below instead of overflowing.
    const int64_t left = static_cast<int64_t>(ExtraMove) + LevelMoves - UserMoved;
    return static_cast<int32_t>(
        std::clamp<int64_t>(left, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void Attempt::AddScore(int32_t points) {
    score.IncreaseScore(IsPlaying() ? points : 0);
}

void Attempt::Begin(const LevelModel& level) {
    CurrentLevel = level.id;
    LevelMoves = level.move;
    UserMoved = 0;
    ExtraMove = 0;
    Used = {};
    Inputs.clear();
    startedAt = timeline->Now();
    GameState = ::pomerel::GameState::Playing;
    missions.Init(level.missions);
    // Read before play lowers any count, since GoalProgress divides by it.
    GoalsAtStart = missions.SummaryAll();
    GoalsRaised = 0;
    score.Init(level.scores);
    made = {};
}

void Attempt::Record(AttemptInput input) {
    input.time = Elapsed();
    Inputs.push_back(input);
}

double Attempt::GoalProgress() const {
    const int64_t total = GoalsAtStart + GoalsRaised;
    if (total <= 0) return 1.0;
    int64_t left = 0;
    // An overshot goal counts as zero left, so it cannot hide another's shortfall: 20 at start, 5
    // raised and 10 left give 15 / 25 = 0.6.
    for (const auto& entry : missions.Missions()) left += std::max<int64_t>(0, entry.second);
    return std::clamp(static_cast<double>(total - left) / static_cast<double>(total), 0.0, 1.0);
}

AttemptResult Attempt::Result() const {
    AttemptResult result;
    result.level = CurrentLevel;
    result.state = GameState;
    result.score = score.Score;
    result.stars = score.StarCount;
    result.movesUsed = UserMoved;
    result.movesLeft = MoveLeft();
    result.extraMoves = ExtraMove;
    result.itemsUsed = Used;
    result.boostersSpent = SelectedBoostItems;
    for (const auto& entry : missions.Missions()) result.goalsLeft.push_back(entry);
    return result;
}

}  // namespace pomerel

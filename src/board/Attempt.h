#pragma once

#include <cstdint>
#include <vector>

#include "board/AttemptInput.h"
#include "board/AttemptResult.h"
#include "foundation/Enums.h"
#include "foundation/Random.h"
#include "foundation/Timeline.h"
#include "goals/MissionManager.h"
#include "goals/ScoreManager.h"

namespace pomerel {

// One attempt at a level, as a value: its state, moves, item uses, the boosters chosen, its goals and
// score, and the random source and timeline it plays on.  The board is given one with the level and
// plays it; a copy of a settled board's attempt (Board::Fork) plays on without touching the original,
// which is what hints, a bot's lookahead and the editor's undo need.  It reads no player data and
// writes none: the books are kept by whoever shows the board.
class Attempt {
public:
    // A fresh attempt drawing from a source seeded with `seed`, on the process's timeline.
    explicit Attempt(uint64_t seed = 1, Timeline* clock = &Timeline::Main())
        : Seed(seed), random(seed), timeline(clock) {}

    // The seed the random source started from: with the inputs, it plays the attempt again.
    uint64_t Seed;

    ::pomerel::GameState GameState = ::pomerel::GameState::None;
    int32_t CurrentLevel = 0;
    // The level's move limit, taken from the level when the board is built.
    int32_t LevelMoves = 0;
    int32_t ExtraMove = 0;
    int32_t UserMoved = 0;
    ItemUses Used;
    // The boosters the player chose for this attempt; the board places them at the start.
    std::vector<UserItemType> SelectedBoostItems;

    MissionManager missions;
    // Every goal's count together as the level starts, and what pieces made during play added.
    int64_t GoalsAtStart = 0;
    int64_t GoalsRaised = 0;
    ScoreManager score;
    // Every draw of the attempt (colours, refills, rocket directions, shuffles, targets).
    Random random;
    // The clock the attempt's board runs its sequences and delayed calls on (not owned).
    Timeline* timeline;
    // Pieces made for each goal since the level started (built, dropped in or spawned): a maker of
    // bubbles, balloons or eggs stops once the count reaches the level's own target.
    LevelModel::Mission made;
    // The clock's time when the board was built: inputs are timed from it.
    double startedAt = 0;
    // Every input the board accepted, in order (a fork carries them on).
    std::vector<AttemptInput> Inputs;

    // ExtraMove + the level's moves - UserMoved, saturating.
    int32_t MoveLeft() const;
    bool IsPlaying() const { return GameState == ::pomerel::GameState::Playing; }
    // Adds to the score while the attempt is being played (nothing after its end); the stars follow.
    void AddScore(int32_t points);
    // Zeroes the move and item counters, starts the input log and its time, and marks the attempt
    // Playing (the board does this when it is built); the goals and the score start from the level.
    void Begin(const LevelModel& level);
    // The attempt's result as it stands.
    AttemptResult Result() const;
    // How far the goals came: what was collected over what there was to collect (the level's counts
    // and those raised during play), at most 1; 1 for a level without goals.
    double GoalProgress() const;
    // Appends an accepted input, timed now on the attempt's clock.
    void Record(AttemptInput input);
    // Seconds of the attempt's clock since the board was built.
    double Elapsed() const { return timeline->Now() - startedAt; }
};

}  // namespace pomerel

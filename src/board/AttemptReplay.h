#pragma once

#include <cstdint>
#include <string>

#include "board/AttemptResult.h"
#include "board/ReplayRecord.h"
#include "level/LevelModel.h"

namespace pomerel {

// Plays a replay again, headless, with the game's own model: a board for the level and the replay's
// seed on a timeline of its own, each input applied at its time, then everything run out.  It proves
// what the attempt gave, whatever the replay claims.  A replay comes from anywhere, so its play is
// bounded in virtual time and in the number of timeline events it may run.
class AttemptReplay {
public:
    // Virtual seconds an attempt may last, from the board's start to its end.
    static constexpr double kMaxSeconds = 6 * 3600;
    // Timeline events (delayed calls and resumed sequences) one replay may run.
    static constexpr int64_t kMaxSteps = 2'000'000;

    struct Outcome {
        bool played = false;  // false: the replay did not play to its end, `why` says where
        std::string why;
        AttemptResult result;  // the attempt as it ended (or as it stood when the replay stopped)
        int64_t steps = 0;
    };

    // The level must have its star thresholds (LevelManager::ApplyScores) and its moves in force.
    static Outcome Play(const LevelModel& level, const ReplayRecord& replay);
};

}  // namespace pomerel

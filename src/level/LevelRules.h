#pragma once

#include <optional>
#include <string>

#include "level/LevelModel.h"

namespace pomerel {

// What makes a record a level that can be played, checked on every level text read (LevelText): its
// moves are 1 to LEVEL_MOVE_MAX, each goal counts 1 to MISSION_COUNT_MAX, and at least one cell is
// not a hole.  A goal of 0 is allowed only where the level itself can raise it: a Bubble goal beside
// sponges or crabs (on the board or generated), which grows as they make bubbles; the editor writes
// such levels.  Anything else would be won at the first tap, or lost without a move.
class LevelRules {
public:
    // Why the record cannot be played ("move is -5; a level has 1 to 1000 moves"), or nothing.
    static std::optional<std::string> Problem(const LevelModel& level);

    // Whether something in the level makes bubbles while it is played.
    static bool MakesBubbles(const LevelModel& level);
};

}  // namespace pomerel

#pragma once

#include <cstdint>

#include "foundation/Enums.h"

namespace pomerel {

// One thing the player did to an attempt, at the attempt's own time: what a replay needs to play the
// attempt again.  The board appends one for every input it accepts.
struct AttemptInput {
    enum class Kind : int32_t {
        Tap,           // a tap on cell (x, y), with the action item armed then (None for a plain tap)
        ExtraMove,     // `moves` added after a loss (bought with coins or a video)
        FreeBoost,     // the free boost `item` placed on the board
        SkipShowTime,  // the player skipped show time
    };

    Kind kind = Kind::Tap;
    // Seconds of the attempt's clock since the board was built.
    double time = 0;
    int32_t x = 0;
    int32_t y = 0;
    UserItemType tool = UserItemType::None;
    int32_t moves = 0;
    ItemType item = ItemType::None;

    bool operator==(const AttemptInput&) const = default;
};

}  // namespace pomerel

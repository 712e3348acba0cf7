#pragma once

#include <cstdint>
#include <functional>

namespace pomerel {

// The wall clock and the local hour of a moment, for what follows the player's day rather than
// the game's clock (reminders).  Tests give a clock of their own.
struct LocalClock {
    std::function<int64_t()> now;             // seconds since 1970-01-01 UTC
    std::function<int(int64_t)> localHourAt;  // 0–23 on the device's local clock at that moment

    static LocalClock System();
};

}  // namespace pomerel

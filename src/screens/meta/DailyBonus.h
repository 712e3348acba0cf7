#pragma once

#include <array>
#include <string_view>

#include "foundation/Enums.h"

namespace pomerel {

// The daily bonus's rules, apart from its popup: a seven-day cycle of rewards that advances one day
// at each opening whatever the gap, one opening a day at most, and today's reward credited once.
class DailyBonus {
public:
    struct Reward {
        ChestItemType type;
        int value;
        std::string_view claimState;    // the reward's animation when claimed
        std::string_view doubledState;  // and when doubled by a video
    };
    static const std::array<Reward, 7>& Cycle();

    // Whether the bonus is due now.  A next moment more than a day ahead can only come from a clock
    // that was set back: it is brought to a day from now, so the player waits at most one day.
    static bool IsDue();
    // Opens today: advances the cycle (day 1 after day 7 or on the first opening), stores the day at
    // once and makes the next bonus due 24 hours from now.  Returns the day, 1 to 7.
    static int Open();
};

}  // namespace pomerel

/*
 * Builds the clock from the device's own time and time zone; a moment that cannot be converted
 * gives hour 0.
 */
#include "platform/LocalClock.h"

#include <ctime>

namespace pomerel {

LocalClock LocalClock::System() {
    return {[] { return static_cast<int64_t>(std::time(nullptr)); },
            [](int64_t at) {
                const std::time_t t = static_cast<std::time_t>(at);
                std::tm local{};
                if (localtime_r(&t, &local) == nullptr) return 0;
                return local.tm_hour;
            }};
}

}  // namespace pomerel

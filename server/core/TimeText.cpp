/*
 * Reads the system clock as whole seconds since 1970 and formats such seconds as UTC text.
 */
#include "core/TimeText.h"

#include <chrono>
#include <ctime>

namespace pomerel::server {

int64_t UnixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string UtcText(int64_t seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm parts{};
    // gmtime_r fills the caller's struct, so threads share no buffer.
    gmtime_r(&time, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

}  // namespace pomerel::server

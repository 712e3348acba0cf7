#pragma once

#include <cstdint>
#include <string>

namespace pomerel::server {

// Seconds since 1970 (UTC) now, and as "2026-12-23T06:30:00Z".
int64_t UnixNow();
std::string UtcText(int64_t seconds);

}  // namespace pomerel::server

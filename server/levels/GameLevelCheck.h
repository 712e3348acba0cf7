#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pomerel::server {

// An editor level is stored only when the game itself can read it: nothing when the text is a
// level the game reads, else the game reader's reason.
std::optional<std::string> GameLevelCheck(std::string_view text);

}  // namespace pomerel::server

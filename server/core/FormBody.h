#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pomerel::server {

// The value of one field of an application/x-www-form-urlencoded body ('+' and %XX decoded), or
// nothing when the field is absent or its escapes are broken.  The first occurrence wins.
std::optional<std::string> FormField(std::string_view body, std::string_view name);

}  // namespace pomerel::server

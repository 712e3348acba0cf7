#pragma once

#include <string>

namespace pomerel {

// A fresh id for one logical request to the server: 32 lower-case hexadecimal digits from the
// system's cryptographic random source.  A request sent again keeps its id, so the server applies it
// only once.
std::string NewRequestId();

}  // namespace pomerel

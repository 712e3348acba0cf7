#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "core/Storage.h"

namespace pomerel::server {

// "pomerel-server admin …": marks accounts as administrators (they may use the level editor) or
// removes the mark, and lists the marked accounts.  Returns the process exit code.
int RunAdminCommand(Storage& storage, const std::vector<std::string>& words, std::ostream& out,
                    std::ostream& err);

}  // namespace pomerel::server

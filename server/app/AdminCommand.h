#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "core/EditorCalls.h"
#include "core/Storage.h"

namespace pomerel::server {

// "pomerel-server admin …": marks accounts as administrators (they may use the level editor) or
// removes the mark, lists the marked accounts, and imports level files ("level_<n>.txt", as the
// game ships them) into the editor's levels.  Returns the process exit code.
int RunAdminCommand(Storage& storage, const std::vector<std::string>& words,
                    const EditorCalls::LevelCheck& check, std::ostream& out, std::ostream& err);

}  // namespace pomerel::server

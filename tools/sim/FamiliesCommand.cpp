// families: the families of the levels, one line each: the tutorial level that introduces it, a tab,
// its name.  Scripts read it (scripts/tutorial-shots.sh).
#include <iostream>

#include "LevelFamilies.h"
#include "SimCommand.h"

namespace pomerel::sim {

int RunFamilies(const SimArgs& args) {
    if (!args.args.empty()) return UsageError(args);
    for (const Family& family : Families()) std::cout << family.tutorial << '\t' << family.name << '\n';
    return ExitOk;
}

}  // namespace pomerel::sim

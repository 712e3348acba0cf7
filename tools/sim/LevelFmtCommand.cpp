// level-fmt FILE: reads a level text and prints it exactly as the game writes it (compact, no
// newline added), so a file the game wrote comes back byte for byte.
#include <iostream>

#include "SimCommand.h"
#include "level/LevelText.h"

namespace pomerel::sim {

int RunLevelFmt(const SimArgs& args) {
    if (args.args.size() != 1) return UsageError(args);
    const std::string& path = args.args[0];
    std::string reason;
    auto text = ReadFile(path, reason);
    if (!text) return Failure(args, path, reason);
    auto level = LevelText::ReadLevel(*text, &reason);
    if (!level) return Failure(args, path, "not a level: " + reason);
    std::cout << LevelText::WriteLevel(*level) << std::flush;
    return ExitOk;
}

}  // namespace pomerel::sim

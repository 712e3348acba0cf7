// level-info FILE: one JSON line with the level's id, moves, the star thresholds the level manager
// computes and the usable colours.
#include <nlohmann/json.hpp>

#include <iostream>

#include "SimCommand.h"
#include "level/LevelManager.h"
#include "level/LevelText.h"

namespace pomerel::sim {

int RunLevelInfo(const SimArgs& args) {
    if (args.args.size() != 1) return UsageError(args);
    const std::string& path = args.args[0];
    std::string reason;
    auto text = ReadFile(path, reason);
    if (!text) return Failure(args, path, reason);
    auto level = LevelText::ReadLevel(*text, &reason);
    if (!level) return Failure(args, path, "not a level: " + reason);
    LevelManager::ApplyScores(*level);

    nlohmann::ordered_json info;
    info["id"] = level->id;
    info["move"] = level->move;
    info["scores"] = level->scores;
    info["usableColors"] = level->UsableColors();
    std::cout << info.dump() << '\n';
    return ExitOk;
}

}  // namespace pomerel::sim

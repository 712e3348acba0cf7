#pragma once

// What the commands read from their arguments and write of a game: the level, the boosters, the
// board and the result as JSON.

#include <optional>
#include <string>
#include <vector>

#include "bots/SimGame.h"

namespace pomerel::sim {

// The level of a command line: --level N (a shipped level) or --level-file FILE.
std::optional<LevelModel> LoadLevel(const std::vector<std::string>& args, std::string& reason);
std::optional<std::vector<UserItemType>> ParseBoosters(const std::string& text);
// The board as the tap command prints it: 81 entries, null for a hole.
std::string BoardJson(Board& board);
std::string ResultJsonFields(const SimResult& result);

}  // namespace pomerel::sim

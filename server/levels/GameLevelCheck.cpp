/*
 * Runs the game's level reader on a text and passes on only its reason for failing.
 */
#include "levels/GameLevelCheck.h"

#include "level/LevelText.h"

namespace pomerel::server {

std::optional<std::string> GameLevelCheck(std::string_view text) {
    std::string error;
    if (LevelText::ReadLevel(text, &error)) return std::nullopt;
    // A failure without a message still needs a reason, since nullopt means success.
    return error.empty() ? std::string("it is not a level") : error;
}

}  // namespace pomerel::server

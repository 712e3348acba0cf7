#pragma once

#include <optional>
#include <string>

namespace pomerel {

// Registers the level screen as the scene "Game" (in place of the placeholder) and its panel
// template.  Call after RegisterMetaScreens.
void RegisterGameScreens();

// The level text a level designer asked to try (pomerel --level-file FILE): read when the level
// screen opens, once.
namespace GameScreens {
void SetLevelFile(std::string path);
// The path given, taken (the next call returns nothing).
std::optional<std::string> TakeLevelFile();
}  // namespace GameScreens

}  // namespace pomerel

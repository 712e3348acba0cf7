#pragma once

#include <functional>
#include <optional>
#include <string>

namespace pomerel {

class GameScene;

// Registers the level screen as the scene "Game" (in place of the placeholder) and its panel
// template.  Call after RegisterMetaScreens.
void RegisterGameScreens();

// The level text a level designer asked to try (pomerel --level-file FILE): read when the level
// screen opens, once.
namespace GameScreens {
void SetLevelFile(std::string path);
// The path given, taken (the next call returns nothing).
std::optional<std::string> TakeLevelFile();

// The level editor, when the program has one: opens it (or its level list) over the level screen
// in editing mode.  OpenEditor answers false when there is none.
void SetEditorOpener(std::function<void(GameScene&)> open);
bool OpenEditor(GameScene& scene);
}  // namespace GameScreens

}  // namespace pomerel

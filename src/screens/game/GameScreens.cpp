#include "screens/game/GameScreens.h"

#include <filesystem>

#include "engine/Resources.h"
#include "engine/SceneDirector.h"
#include "level/LevelResources.h"
#include "screens/game/GameArt.h"
#include "screens/game/GamePanel.h"
#include "screens/game/GameScene.h"
#include "screens/meta/PrefabPool.h"

namespace pomerel {

namespace {
std::optional<std::string>& LevelFile() {
    static std::optional<std::string> path;
    return path;
}

std::function<void(GameScene&)>& EditorOpener() {
    static std::function<void(GameScene&)> open;
    return open;
}
}  // namespace

void RegisterGameScreens() {
    SceneDirector::Instance().RegisterScene("Game", [] { return std::make_unique<GameScene>(); });
    PrefabPool::Instance().Register("GAME_PANEL", [] { return std::make_unique<GamePanel>(); });
    GameArt::RegisterSprites();
    // The level texts ship beside the pictures, unless the program has put them elsewhere.
    std::error_code ec;
    if (!std::filesystem::is_directory(LevelResources::Root() / "Levels", ec))
        LevelResources::SetRoot(Resources::Root());
}

void GameScreens::SetLevelFile(std::string path) {
    LevelFile() = std::move(path);
}

std::optional<std::string> GameScreens::TakeLevelFile() {
    auto path = std::move(LevelFile());
    LevelFile().reset();
    return path;
}

void GameScreens::SetEditorOpener(std::function<void(GameScene&)> open) {
    EditorOpener() = std::move(open);
}

bool GameScreens::OpenEditor(GameScene& scene) {
    if (!EditorOpener()) return false;
    EditorOpener()(scene);
    return true;
}

}  // namespace pomerel

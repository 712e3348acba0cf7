/*
 * Plugs the level screen into the engine's registries: the scene, its panel and its popups go in
 * under string names, each with a factory that builds a new object per request. The rest is two
 * slots that other code fills ahead of time, a level path that is handed out once and a callback
 * that opens an editor over a running scene.
 */
#include "screens/game/GameScreens.h"

#include <filesystem>

#include "engine/Resources.h"
#include "engine/SceneDirector.h"
#include "level/LevelResources.h"
#include "screens/game/GameArt.h"
#include "screens/game/ActionItemPopup.h"
#include "screens/game/GamePanel.h"
#include "screens/game/GameScene.h"
#include "screens/game/ItemShopPopup.h"
#include "screens/game/LevelEndPopup.h"
#include "screens/game/NoMovesPopup.h"
#include "screens/game/PausePopup.h"
#include "screens/game/ShowTimePopup.h"
#include "screens/game/StartPopup.h"
#include "screens/game/TreasureChestPopup.h"
#include "screens/game/TutorialPopup.h"
#include "screens/game/WinPopup.h"
#include "screens/meta/PrefabPool.h"

namespace pomerel {

namespace {
// The slot lives inside the function, so it is built on first use and can be set however early the
// caller runs.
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
    PrefabPool& prefabs = PrefabPool::Instance();
    prefabs.Register("GAME_PANEL", [] { return std::make_unique<GamePanel>(); });
    prefabs.Register("POPUP_START", [] { return std::make_unique<StartPopup>(); });
    prefabs.Register("POPUP_NO_MOVES", [] { return std::make_unique<NoMovesPopup>(); });
    prefabs.Register("POPUP_GAME_SHOW_TIME", [] { return std::make_unique<ShowTimePopup>(); });
    prefabs.Register("POPUP_COMPLETE", [] { return std::make_unique<WinPopup>(); });
    prefabs.Register("POPUP_TREASURE_CHEST", [] { return std::make_unique<TreasureChestPopup>(); });
    prefabs.Register("POPUP_PAUSE", [] { return std::make_unique<PausePopup>(); });
    prefabs.Register("POPUP_LEVEL_END", [] { return std::make_unique<LevelEndPopup>(); });
    ItemShopPopup::RegisterTemplates();
    ActionItemPopup::RegisterTemplates();
    TutorialPopup::RegisterTemplates();
    GameArt::RegisterSprites();
    // The level texts ship beside the pictures, unless the program has put them elsewhere.
    std::error_code ec;
    // A root that already holds a Levels directory is kept, so a SetRoot made before this call
    // wins. The error_code overload makes a failed lookup count as "no directory" instead of
    // throwing.
    if (!std::filesystem::is_directory(LevelResources::Root() / "Levels", ec))
        LevelResources::SetRoot(Resources::Root());
}

void GameScreens::SetLevelFile(std::string path) {
    LevelFile() = std::move(path);
}

std::optional<std::string> GameScreens::TakeLevelFile() {
    auto path = std::move(LevelFile());
    // Moving out of an optional leaves it engaged with a moved-from string, so this reset is what
    // makes the next call return nothing.
    LevelFile().reset();
    return path;
}

void GameScreens::SetEditorOpener(std::function<void(GameScene&)> open) {
    EditorOpener() = std::move(open);
}

bool GameScreens::OpenEditor(GameScene& scene) {
    // Calling an empty std::function throws, so the slot is tested first.
    if (!EditorOpener()) return false;
    EditorOpener()(scene);
    return true;
}

}  // namespace pomerel

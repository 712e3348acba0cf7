/*
 * Joins the level list, the editor and the test play into one loop over the level screen. Picking
 * a level in the list opens the editor on it, closing the editor brings the list back, and a test
 * hides the editor and starts the game. The hidden editor stays under popupParent, where the
 * opener registered here looks for it to tell a return from a test from a fresh start.
 */
#include "editor/EditorScreens.h"

#include "data/GameData.h"
#include "editor/AdminPopup.h"
#include "editor/EditorList.h"
#include "editor/EditorSession.h"
#include "editor/LevelEditor.h"
#include "engine/SceneDirector.h"
#include "level/LevelManager.h"
#include "screens/game/GameScene.h"
#include "screens/game/GameScreens.h"
#include "net/SyncManager.h"
#include "screens/meta/PrefabPool.h"
#include "screens/meta/TitleScene.h"

namespace pomerel {

namespace {

LevelEditor* FindEditor(GameScene& scene) {
    return dynamic_cast<LevelEditor*>(scene.popupParent->Find("LevelEditor"));
}

void OpenList(GameScene& scene);

// The editor over the level screen, on `level`; its test hides it and plays the finished level.
LevelEditor* OpenEditorOn(GameScene& scene, int level) {
    LevelEditor* editor = FindEditor(scene);
    if (!editor) {
        editor = scene.popupParent->Create<LevelEditor>();
        editor->sortOrder = -1;  // the level screen's own popups stay above it
        editor->onTest = [&scene, editor] {
            editor->active = false;
            auto& levels = LevelManager::Instance();
            LevelModel finished = EditorSession::Instance().document.Finished();
            // The id is read before the move below hands the model over.
            levels.CurrentLevel = finished.id;
            levels.SetLevelData(std::move(finished));
            GameData::Instance().isEditing = true;
            scene.StartGame();
        };
        editor->onClose = [&scene, editor] {
            // Editing mode ends here; picking a level in the reopened list turns it on again.
            GameData::Instance().isEditing = false;
            editor->Destroy();
            OpenList(scene);
        };
    }
    editor->active = true;
    GameData::Instance().isEditing = true;
    LevelManager::Instance().CurrentLevel = level;
    // The answer comes later; until then the editor shows the document the session already holds.
    editor->LoadLevel(level);
    return editor;
}

void OpenList(GameScene& scene) {
    auto* list = KelPopup::Create<EditorList>("POPUP_LEVEL_EDITOR_LIST", *scene.popupParent);
    if (list) list->onLevelClicked = [&scene](int level) { OpenEditorOn(scene, level); };
}

}  // namespace

void RegisterEditorScreens() {
    PrefabPool::Instance().Register("POPUP_LEVEL_EDITOR_LIST", [] { return std::make_unique<EditorList>(); });
    PrefabPool::Instance().Register("POPUP_ADMIN", [] { return std::make_unique<AdminPopup>(); });
    // Assigned as a function, so the administrator check is made when it is called and not once at
    // registration.
    TitleScene::IsAdmin() = [] { return SyncManager::Instance().IsAdmin(); };
    GameScreens::SetEditorOpener([](GameScene& scene) {
        // Back from a test play: the editor as it was left.
        if (LevelEditor* editor = FindEditor(scene)) {
            // No LoadLevel here: it would replace the document that was just tested.
            editor->active = true;
            editor->Refresh();
            return;
        }
        OpenList(scene);
    });
    SceneDirector::Instance().RegisterScene("Editor", [] {
        GameData::Instance().isEditing = true;
        LevelManager::Instance().CurrentLevel = 0;
        return std::make_unique<GameScene>();
    });
}

}  // namespace pomerel

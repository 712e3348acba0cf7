// The end of a level on the level screen: show time, the win and retry panels, pause, and the play
// log of each finished attempt.
#include "audio/MusicManager.h"
#include "audio/SFXManager.h"
#include "board/Board.h"
#include "data/GameData.h"
#include "foundation/Translate.h"
#include "level/LevelManager.h"
#include "screens/game/GamePanel.h"
#include "screens/game/GameScene.h"

namespace pomerel {

int& GameScene::WinCount() {
    static int count = 0;
    return count;
}

void GameScene::OnShowTimeBegin() {
    // The level is won: nothing is left to boost.
    isFreeBoostActive = false;
    btnFreeBoost->active = false;
    GamePanel* panel = OpenPanel("ShowTimePopup");
    if (!panel) return;
    SFXManager::Instance().PlayEffect("UI_SHOW_TIME");
    panel->Setup("ShowTimePopup", Tr("Show time!"), Tr("Your moves left turn into rockets."),
                 {{"ButtonSkip", Tr("Skip"), [this] {
                       if (gameBoard) gameBoard->SkipShowTime();
                   }}});
    panel->SetCompact(true);
    showTimePopup = panel;
}

void GameScene::OnShowTimeEnd() {
    if (GamePanel* panel = showTimePopup.Get(); panel && !panel->IsClosed()) panel->Close();
    showTimePopup = {};
    if (GameData::Instance().isEditing) return;
    OpenWinPanel();
}

void GameScene::OpenWinPanel() {
    PlayLog(true);
    ++WinCount();
    MusicManager::Instance().Stop(true);
    isFreeBoostActive = false;
    btnFreeBoost->active = false;
    const int level = gameBoard ? gameBoard->Play().CurrentLevel : LevelManager::Instance().CurrentLevel;
    const int stars = gameBoard ? gameBoard->Score().StarCount : 0;
    const int score = gameBoard ? gameBoard->Score().Score : 0;
    GamePanel* panel = OpenPanel("WinPanel");
    if (!panel) return;
    SFXManager::Instance().PlayEffect("UI_CLEAR");
    std::string starText = std::string(static_cast<size_t>(stars), '*');
    panel->Setup("WinPanel", Tr("{0} complete!", {LevelTitle(level)}),
                 Tr("Score {0}   Stars {1}/3", {std::to_string(score), std::to_string(stars)}),
                 {{"ButtonNext", Tr("Next"),
                   [this, level] {
                       DestroyBoard();
                       LevelManager::Instance().SetLevelData(std::nullopt);
                       LevelManager::Instance().CurrentLevel = level + 1;
                       ShowStartPanel();
                   }},
                  {"ButtonReplay", Tr("Replay"), [this] { StartGame(); }}},
                 0);
}

void GameScene::OpenRetryPanel() {
    PlayLog(false);
    DestroyBoard();
    MusicManager::Instance().Stop(true);
    isFreeBoostActive = false;
    btnFreeBoost->active = false;
    GamePanel* panel = OpenPanel("RetryPanel");
    if (!panel) return;
    SFXManager::Instance().PlayEffect("UI_FAIL");
    panel->Setup("RetryPanel", Tr("Out of moves"),
                 Tr("Try {0} again?", {LevelTitle(LevelManager::Instance().CurrentLevel)}),
                 {{"ButtonRetry", Tr("Retry"), [this] { StartGame(); }}}, 0);
}

void GameScene::OnClickPause() {
    if (KelPopup::GetPopupCount() > 0) return;
    GamePanel* panel = OpenPanel("PausePopup");
    if (!panel) return;
    SFXManager::Instance().PlayEffect("UI_COMMON_POPUP");
    panel->Setup("PausePopup", Tr("Paused"), LevelTitle(LevelManager::Instance().CurrentLevel),
                 {{"ButtonResume", Tr("Resume"), [this] { RefreshItemButtons(); }},
                  {"ButtonRestart", Tr("Restart"),
                   [this] {
                       if (gameBoard && gameBoard->GameState() == GameState::Playing) PlayLog(false);
                       StartGame();
                   }}},
                 0);
}

void GameScene::PlayLog(bool isWin) {
    if (gameBoard) books.SendPlayLog(*gameBoard, isWin);
}

}  // namespace pomerel

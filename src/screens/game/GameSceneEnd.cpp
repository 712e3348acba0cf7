// The end of a level on the level screen: show time, the win popup, the out-of-moves offer, the
// retry popup, pause, and the play log of each finished attempt.
#include "audio/MusicManager.h"
#include "board/Board.h"
#include "data/GameData.h"
#include "foundation/Translate.h"
#include "level/LevelManager.h"
#include "monetization/AdsManager.h"
#include "screens/game/GameScene.h"
#include "screens/game/NoMovesPopup.h"
#include "screens/game/PausePopup.h"
#include "screens/game/ShowTimePopup.h"
#include "screens/game/WinPopup.h"

namespace pomerel {

// The count lives as long as the program, shared by every GameScene, and is returned by reference
// so that OpenWinPanel can raise it and a reader outside sees the same number.
int& GameScene::WinCount() {
    static int count = 0;
    return count;
}

void GameScene::OnShowTimeBegin() {
    // The level is won: nothing is left to boost.
    isFreeBoostActive = false;
    btnFreeBoost->active = false;
    auto* popup = KelPopup::Create<ShowTimePopup>("POPUP_GAME_SHOW_TIME", *popupParent);
    if (!popup) return;
    popup->Init(gameBoard ? gameBoard->Play().CurrentLevel : LevelManager::Instance().CurrentLevel);
    popup->onSkip = [this] {
        if (gameBoard) gameBoard->SkipShowTime();
    };
    showTimePopup = popup;
}

void GameScene::OnShowTimeEnd() {
    if (ShowTimePopup* popup = showTimePopup.Get(); popup && !popup->IsClosed()) popup->Close();
    showTimePopup = {};
    if (GameData::Instance().isEditing) return;
    OpenWinPopup();
}

void GameScene::OpenWinPopup() {
    PlayLog(true);
    ++WinCount();
    MusicManager::Instance().Stop(true);
    isFreeBoostActive = false;
    btnFreeBoost->active = false;
    const int level = gameBoard ? gameBoard->Play().CurrentLevel : LevelManager::Instance().CurrentLevel;
    const int stars = gameBoard ? gameBoard->Score().StarCount : 0;
    const int score = gameBoard ? gameBoard->Score().Score : 0;
    auto* popup = KelPopup::Create<WinPopup>("POPUP_COMPLETE", *popupParent);
    if (popup) popup->Init(level, score, stars, books.EarnStarCount());
}

void GameScene::OpenNoMovesPopup() {
    if (!gameBoard) return;
    auto* popup = KelPopup::Create<NoMovesPopup>("POPUP_NO_MOVES", *popupParent);
    if (!popup) {
        OpenRetryPopup();
        return;
    }
    std::vector<std::pair<MissionType, int>> left;
    if (LevelModel* level = LevelManager::Instance().CurrentLevelData()) {
        for (const auto& [type, count] : level->missions) {
            left.emplace_back(type, std::max(0, gameBoard->Missions().GetMissionCount(type)));
        }
    }
    popup->Init(gameBoard->Play().CurrentLevel, left, gameBoard->Play().ExtraMove);
    popup->onClose = [this](int moves) {
        if (moves > 0) {
            AddExtraMove(moves);
        } else {
            OpenRetryPopup();
        }
    };
}

void GameScene::OpenRetryPopup() {
    PlayLog(false);
    DestroyBoard();
    MusicManager::Instance().Stop(true);
    isFreeBoostActive = false;
    btnFreeBoost->active = false;
    ShowStartPopup(true);
}

void GameScene::OnClickPause() {
    // One popup at a time: a second tap, the back key and a lost focus in the same frame open one.
    if (KelPopup::GetPopupCount() > 0) return;
    auto* popup = KelPopup::Create<PausePopup>("POPUP_PAUSE", *popupParent);
    if (!popup) return;
    if (!GameData::Instance().IsAdsFree()) popup->SetBannerInset(static_cast<float>(AdsManager::Instance().GetBannerHeight()));
    popup->onClose = [this] { RefreshItemButtons(); };
}

void GameScene::PlayLog(bool isWin) {
    if (gameBoard) books.SendPlayLog(*gameBoard, isWin);
}

}  // namespace pomerel

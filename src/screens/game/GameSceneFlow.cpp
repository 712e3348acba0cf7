// The level screen's flow: the start popup, building a board, tutorials, extra moves, the action
// items and the free boost, and levels that cannot be played.  The end of a level is in
// GameSceneEnd.cpp.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "audio/MusicManager.h"
#include "audio/SFXManager.h"
#include "board/Board.h"
#include "config/ConfigManager.h"
#include "data/GameData.h"
#include "engine/SceneDirector.h"
#include "engine/Tweens.h"
#include "foundation/Log.h"
#include "foundation/Random.h"
#include "foundation/Translate.h"
#include "engine/Sequence.h"
#include "level/LevelManager.h"
#include "level/LevelText.h"
#include "monetization/AdsManager.h"
#include "screens/game/ActionItemButton.h"
#include "screens/game/ActionItemPopup.h"
#include "screens/game/BoardView.h"
#include "screens/game/FallFeel.h"
#include "screens/game/GameArt.h"
#include "screens/game/GamePanel.h"
#include "screens/game/GameScene.h"
#include "screens/game/GameScreens.h"
#include "screens/game/GoalPanel.h"
#include "screens/game/IdleHint.h"
#include "screens/game/ItemShopPopup.h"
#include "screens/game/ScoreBarView.h"
#include "screens/game/StartPopup.h"
#include "screens/game/TutorialPopup.h"
#include "screens/meta/Indicator.h"
#include "screens/meta/KelAnimation.h"

namespace pomerel {

// Each panel is built from the one template GAME_PANEL and takes kind as its node name, which
// tells one panel from another. The result is null when the template yields no popup, so callers
// check it before Setup.
GamePanel* GameScene::OpenPanel(const std::string& kind) {
    auto* panel = KelPopup::Create<GamePanel>("GAME_PANEL", *popupParent);
    if (panel) panel->name = kind;
    return panel;
}

namespace {
// A level designer's file: the level it holds, or why it holds none.
// The message names the file, not its folders: a long path would not fit the panel (the log has it whole).
std::optional<LevelModel> ReadLevelFile(const std::string& path, std::string* problem) {
    // Binary mode hands the parser the bytes as they are stored, with no line-end translation on
    // platforms that would do it. problem is written without a null check, so it must point to a
    // string.
    std::ifstream in(path, std::ios::binary);
    const std::string name = std::filesystem::path(path).filename().string();
    if (!in) {
        *problem = Tr("The level file {0} cannot be opened.", {name});
        Log::Error(Log::Text("Level file : ", path));
        return std::nullopt;
    }
    std::stringstream text;
    // An empty file only sets the stream's fail bit here; str() then gives an empty string, and
    // ReadLevel decides what to make of it.
    text << in.rdbuf();
    std::string error;
    auto level = LevelText::ReadLevel(text.str(), &error);
    if (!level) {
        *problem = Tr("The file {0} is not a level: {1}.", {name, error});
        Log::Error(Log::Text("Level file : ", path));
    }
    // After a failed parse this is the empty optional, with problem already filled in; the failure
    // branch has no return of its own.
    return level;
}
}  // namespace

// Settles which level is next and makes its data available. A waiting level file comes first, then
// a CurrentLevel that is already set, then the stored level. On false, problem holds a text for
// the player; on true it is left untouched.
bool GameScene::PrepareLevel(std::string* problem) {
    LevelManager& levels = LevelManager::Instance();
    if (auto path = GameScreens::TakeLevelFile()) {
        auto level = ReadLevelFile(*path, problem);
        if (!level) return false;
        // A file with id 0 or a negative id is played as level 1, because a CurrentLevel of 0 or
        // less means "not set" further down. The id is copied to CurrentLevel before the level
        // itself is moved away.
        if (level->id <= 0) level->id = 1;
        levels.CurrentLevel = level->id;
        levels.SetLevelData(std::move(level));
        Log::Error(Log::Text("Trying the level file ", *path));
        return true;
    }
    // The stored level is raised to at least 1, so a stored 0 starts level 1.
    if (levels.CurrentLevel <= 0) levels.CurrentLevel = std::max(1, GameData::Instance().Level());
    if (levels.CurrentLevelData()) return true;
    *problem = Tr("Level {0} cannot be read.", {std::to_string(levels.CurrentLevel)});
    return false;
}

// Leads into an attempt: the level is prepared, the HUD shows its title and full move count while
// there is no board yet, and the popup's start button runs StartGame. A level that cannot be
// prepared goes to ShowLevelProblem, whose button comes back here with retry false.
void GameScene::ShowStartPopup(bool retry) {
    std::string problem;
    if (!PrepareLevel(&problem)) {
        ShowLevelProblem(problem);
        return;
    }
    LevelModel* level = LevelManager::Instance().CurrentLevelData();
    txtLevel->SetText(LevelTitle(level->id));
    txtMoveCount->SetNumber(level->move);
    auto* popup = KelPopup::Create<StartPopup>("POPUP_START", *popupParent);
    if (!popup) return;
    if (retry) popup->SetAsRetry();
    popup->onStart = [this] { StartGame(); };
}

void GameScene::ShowLevelProblem(const std::string& message) {
    Log::Error(message);
    DestroyBoard();
    LevelManager& levels = LevelManager::Instance();
    // Go on with a level that plays: the stored one, or the first.
    levels.SetLevelData(std::nullopt);
    levels.CurrentLevel = std::max(1, GameData::Instance().Level());
    // The choice falls back in two steps: with a stored level 7 that cannot be read, level 1 is
    // tried. The data is then asked for once more, since level 1 can fail too, and in that case
    // the button only dismisses the panel.
    if (!levels.CurrentLevelData()) levels.CurrentLevel = 1;
    const bool playable = levels.CurrentLevelData() != nullptr;
    GamePanel* panel = OpenPanel("LevelProblemPanel");
    if (!panel) return;
    const std::string next = playable ? Tr("Playing level {0} instead.", {std::to_string(levels.CurrentLevel)})
                                      : Tr("No level of the game can be read: its level files are missing.");
    panel->Setup("LevelProblemPanel", Tr("Level not loaded"), message + "\n" + next,
                 {{"ButtonOk", playable ? Tr("Play") : Tr("OK"),
                   [this, playable] {
                       if (playable) ShowStartPopup(false);
                   }}},
                 0);
}

// Takes an attempt down in the reverse of the order StartGame builds it. Listeners and books let
// go first, so nothing hears from a dying board. The idle hint was built on both board and view,
// and the board holds a raw pointer to the view, so the view must go last. With no board present
// the resets do nothing.
void GameScene::DestroyBoard() {
    subscriptions_.clear();
    books.Detach();
    idleHint.reset();
    gameBoard.reset();
    boardView.reset();
}

void GameScene::StartGame() {
    DestroyBoard();
    LevelManager& levels = LevelManager::Instance();
    // Moves won on the start popup belong to this attempt; they are added once the board is up.
    const int extraMoves = levels.ExtraMove;
    // Cleared as soon as it is read, so the next attempt does not receive the same moves again.
    levels.ExtraMove = 0;
    LevelModel* level = levels.CurrentLevelData();
    if (!level) {
        ShowLevelProblem(Tr("Level {0} cannot be read.", {std::to_string(levels.CurrentLevel)}));
        return;
    }
    boardView = std::make_unique<BoardView>(*gameParent);
    boardView->onSound = [](std::string_view name, double delay) {
        SFXManager::Instance().PlayEffect(name, delay);
    };
    boardView->onChainedSound = [](std::string_view name, double delay) {
        SFXManager::Instance().PlayEffect(name, delay, true);
    };
    boardView->onMoveCount = [this](int moves) { txtMoveCount->SetNumber(moves); };
    // A fresh attempt: its own random source, drawn from the game's, and the boosters chosen for it.
    Attempt attempt(Random::Main().Next());
    attempt.SelectedBoostItems = levels.SelectedBoostItems;
    // The clamp comes before the cast: a negative count turned straight into size_t would become a
    // huge number.
    const auto freeBoosts = static_cast<size_t>(std::max(0, levels.FreeBoosts));
    // The boosters were copied into the attempt above; emptying the shared choice keeps a retry
    // from using them a second time.
    levels.SelectedBoostItems.clear();
    levels.FreeBoosts = 0;
    gameBoard = std::make_unique<Board>(*level, std::move(attempt), boardView.get());
    gameBoard->blockDownSpeed = FallFeel::kBlockDownSpeed;
    // Books and subscriptions are in place before the board starts, so whatever it announces while
    // starting is heard.
    books.Attach(*gameBoard, freeBoosts);
    Subscribe(*gameBoard);
    if (!gameBoard->StartGame()) {
        // The message is put together before the call, which matters because ShowLevelProblem
        // destroys the board that Refusal is read from.
        ShowLevelProblem(Tr("Level {0} cannot be played. {1}", {std::to_string(levels.CurrentLevel), gameBoard->Refusal()}));
        return;
    }
    boardView->Build(*gameBoard);
    idleHint = std::make_unique<IdleHint>(*gameBoard, *boardView);
    // Show time's trails start at the moves counter.
    SceneDirector::Instance().Layout();
    const Vector2 counter = txtMoveCount->WorldCenter();
    if (Node* root = boardView->Root()) gameBoard->moveCounterPosition = root->WorldToLocal(counter);
    txtLevel->SetText(LevelTitle(level->id));
    txtMoveCount->SetNumber(gameBoard->MoveLeft());
    // PlayMove5 leaves the counter red, so a new attempt stops any tween still running on it and
    // sets the colour back to white.
    Tweens::Kill(*txtMoveCount, true);
    txtMoveCount->color = Color::White();
    scoreBar->Init(*gameBoard);
    missionPanel->Init(*gameBoard);
    // OnMissionProgressChanged subtracts these from the shown count; a leftover 2 would make a
    // goal showing 2 look finished and swallow its first icon.
    flying_.clear();
    MusicManager::Instance().Play("BGM");
    if (extraMoves == 3) AddExtraMove(3);
}

void GameScene::AddExtraMove(int count) {
    auto* picture = popupParent->Create<Label>("EXTRA_MOVE_ADDED", "+" + std::to_string(count), 96);
    picture->size = {220, 130};
    picture->position = count == 5 ? Vector2{-136, -66} : Vector2{-134, -180};
    picture->color = Color::Bytes(255, 201, 60);
    picture->SetScale(0.5f);
    // The counter sits under another parent, so its centre goes through world coordinates into
    // those of popupParent, where the picture moves.
    const Vector2 target = popupParent->WorldToLocal(txtMoveCount->WorldCenter());
    auto seq = MakeSequence();
    seq->Append(Tweens::Eased(Tweens::Scale(*picture, 1.5f, 0.3), Ease::OutBack));
    seq->Join(Tweens::ShakeRotation(*picture, 0.5, 30, 10, 90, true));
    seq->Append(Tweens::Eased(Tweens::Move(*picture, target, 0.75), Ease::InBack));
    seq->Join(Tweens::Eased(Tweens::Scale(*picture, 0.f, 0.8), Ease::InBack));
    // The board receives the moves only when the picture lands, and by then the attempt may be
    // over, hence the check. The old count is read before ExtraMove so the label can count up from
    // it: with 0 left and five added, it runs from 0 to 5.
    seq->AppendCallback([this, picture, count] {
        picture->Destroy();
        if (!gameBoard) return;
        const int shown = gameBoard->MoveLeft();
        Tweens::PunchScale(*txtMoveCount, {0.4f, 0.4f}, 0.3);
        gameBoard->ExtraMove(count);
        KelAnimation::Instance().AnimateNumberUGUI(txtMoveCount, shown, gameBoard->MoveLeft(), count * 0.2, 0);
    });
    seq->SetTarget(picture);
}

// Tutorial pages form a chain that ends in the free boost: closing TUTORIAL_1 opens TUTORIAL_1_2,
// and closing any other page calls ShowFreeBoost. A page that cannot be created skips straight to
// the boost, so the player still gets the offer.
void GameScene::OpenTutorial(const std::string& page) {
    auto* popup = KelPopup::Create<TutorialPopup>(page, *popupParent);
    if (!popup) {
        ShowFreeBoost();
        return;
    }
    tutorialPopup = popup;
    // Levels 1 to 5 close their page at the first move, so the page leaves the board to play.
    const int level = gameBoard ? gameBoard->Play().CurrentLevel : 0;
    if (level >= 1 && level <= 5) popup->SetPlayThrough();
    const bool firstOfLevel1 = page == "TUTORIAL_1";
    popup->onClose = [this, firstOfLevel1] {
        tutorialPopup = {};
        if (firstOfLevel1) {
            // After the popup that called this has closed.
            Tweens::Delay(0, [this] { OpenTutorial("TUTORIAL_1_2"); })->SetTarget(uiParent);
        } else {
            ShowFreeBoost();
        }
    };
}

void GameScene::ShowFreeBoost() {
    // A tutorial can close after the board has gone or left play; the boost is then not offered.
    if (!gameBoard || gameBoard->GameState() != GameState::Playing) return;
    isFreeBoostActive = true;
    btnFreeBoost->active = true;
    btnFreeBoost->SetScale(0.2f);
    Tweens::Eased(Tweens::Scale(*btnFreeBoost, 1.f, 0.35), Ease::OutBack);
}

void GameScene::OnMoveCountChanged(int value) {
    txtMoveCount->SetNumber(value);
    // The first tutorials go away as soon as the player plays.
    const int level = gameBoard ? gameBoard->Play().CurrentLevel : 0;
    if (level >= 1 && level <= 5) {
        if (TutorialPopup* tutorial = tutorialPopup.Get(); tutorial && !tutorial->IsClosed()) tutorial->Close();
    }
    // The test is for equality, so the warning plays on reaching 5 and not again at 4 or 3.
    if (value == 5) PlayMove5();
}

// Arms an action item, with index from 0 to 3, as it is not range-checked. While a hint is open, a
// tap on whichever item button only closes it and disarms, so switching items takes two taps.
void GameScene::OnClickItem(int index) {
    if (!gameBoard || !gameBoard->IsTouchable) return;
    if (ActionItemPopup* hint = actionItemPopup.Get(); hint && !hint->IsClosed()) {
        CloseActionItemPopup();
        return;
    }
    ActionItemButton* button = actionItemButtons[static_cast<size_t>(index)];
    const UserItemType type = button->itemType;
    if (GameData::Instance().ItemCount(type) <= 0) {
        // None left: its shop; a purchase there arms the item at once.
        auto* shop = KelPopup::Create<ItemShopPopup>(ItemShopPopup::TemplateOf(type), *popupParent);
        if (shop) {
            shop->onBuy = [this, index] {
                RefreshItemButtons();
                // The purchase runs this method again from the start, after the shop's callback
                // has returned; with stock now above 0 it passes the shop branch and arms the
                // item.
                Tweens::Delay(0, [this, index] { OnClickItem(index); })->SetTarget(uiParent);
            };
        }
        return;
    }
    auto* hint = KelPopup::Create<ActionItemPopup>(ActionItemPopup::TemplateOf(type), *popupParent);
    if (!hint) return;
    actionItemPopup = hint;
    // Arming happens only once the hint exists. The armed item, the three covers and the button
    // states change together here, and CloseActionItemPopup puts all of them back.
    gameBoard->ActiveActionItem = type;
    blackCoverTop->active = blackCoverSettingButton->active = blackCoverGame->active = true;
    for (size_t i = 0; i < actionItemButtons.size(); ++i) {
        actionItemButtons[i]->SetState(static_cast<int>(i) == index ? ItemButtonState::Active
                                                                    : ItemButtonState::Inactive);
    }
}

void GameScene::CloseActionItemPopup() {
    // The board may already be gone; the covers, buttons and hint are reset all the same.
    if (gameBoard) gameBoard->ActiveActionItem = UserItemType::None;
    blackCoverTop->active = blackCoverSettingButton->active = blackCoverGame->active = false;
    for (ActionItemButton* button : actionItemButtons) button->SetState(ItemButtonState::Default);
    if (ActionItemPopup* hint = actionItemPopup.Get()) hint->Close();
    actionItemPopup = {};
}

void GameScene::OnActionItemPerform(UserItemType) {
    if (ActionItemPopup* hint = actionItemPopup.Get(); hint && !hint->IsClosed()) CloseActionItemPopup();
    // The refresh follows the close, which has just set every button to its default state.
    RefreshItemButtons();
}

void GameScene::OnClickFreeBoost() {
    // Coming back from the video is no reason to pause.
    doNotShowPausePopup = true;
    if (!isFreeBoostActive || !gameBoard || !gameBoard->IsTouchable) return;
    // The answer arrives later, when the scene may no longer exist. The weak reference to uiParent
    // stands for the scene's life and is tested before any member is touched.
    AdsManager::Instance().ShowRewardVideo([this, life = WeakNode<Node>(uiParent)](bool rewarded) {
        if (!life) return;
        if (!rewarded) {
            Indicator::Instance().ShowMessage(Tr("The video did not finish, so no booster was given."), 2);
            return;
        }
        // Show time or a retry may have withdrawn the offer while the video ran, so the flag and
        // the board are checked again. The flag is then cleared before the booster is added, so
        // one offer gives one booster.
        if (!isFreeBoostActive || !gameBoard) return;
        isFreeBoostActive = false;
        btnFreeBoost->active = false;
        gameBoard->AddFreeBoost(freeBoostItem);
        KelPopup::LogEvent("Reward_FreeBoost");
    });
}

}  // namespace pomerel

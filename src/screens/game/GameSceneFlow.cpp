// The level screen's flow: the start panel, building a board, the action items and the free boost,
// and levels that cannot be played.  The end of a level is in GameSceneEnd.cpp.
#include <fstream>
#include <sstream>

#include "audio/MusicManager.h"
#include "audio/SFXManager.h"
#include "board/Board.h"
#include "data/GameData.h"
#include "engine/SceneDirector.h"
#include "engine/Tweens.h"
#include "foundation/Log.h"
#include "foundation/Random.h"
#include "foundation/Translate.h"
#include "level/LevelManager.h"
#include "level/LevelText.h"
#include "monetization/AdsManager.h"
#include "screens/game/ActionItemButton.h"
#include "screens/game/BoardView.h"
#include "screens/game/FallFeel.h"
#include "screens/game/GameArt.h"
#include "screens/game/GamePanel.h"
#include "screens/game/GameScene.h"
#include "screens/game/GameScreens.h"
#include "screens/game/GoalPanel.h"
#include "screens/game/ScoreBarView.h"
#include "screens/meta/Indicator.h"

namespace pomerel {

GamePanel* GameScene::OpenPanel(const std::string& kind) {
    auto* panel = KelPopup::Create<GamePanel>("GAME_PANEL", *popupParent);
    if (panel) panel->name = kind;
    return panel;
}

namespace {
// A level designer's file: the level it holds, or why it holds none.
std::optional<LevelModel> ReadLevelFile(const std::string& path, std::string* problem) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *problem = Tr("The level file {0} cannot be opened.", {path});
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto level = LevelText::ReadLevel(text.str(), &error);
    if (!level) *problem = Tr("The file {0} is not a level: {1}.", {path, error});
    return level;
}
}  // namespace

bool GameScene::PrepareLevel(std::string* problem) {
    LevelManager& levels = LevelManager::Instance();
    if (auto path = GameScreens::TakeLevelFile()) {
        auto level = ReadLevelFile(*path, problem);
        if (!level) return false;
        if (level->id <= 0) level->id = 1;
        levels.CurrentLevel = level->id;
        levels.SetLevelData(std::move(level));
        Log::Error(Log::Text("Trying the level file ", *path));
        return true;
    }
    if (levels.CurrentLevel <= 0) levels.CurrentLevel = std::max(1, GameData::Instance().Level());
    if (levels.CurrentLevelData()) return true;
    *problem = Tr("Level {0} cannot be read.", {std::to_string(levels.CurrentLevel)});
    return false;
}

void GameScene::ShowStartPanel() {
    std::string problem;
    if (!PrepareLevel(&problem)) {
        ShowLevelProblem(problem);
        return;
    }
    LevelModel* level = LevelManager::Instance().CurrentLevelData();
    txtLevel->SetText(LevelTitle(level->id));
    txtMoveCount->SetNumber(level->move);
    std::string goals;
    for (const auto& [type, count] : level->missions) {
        goals += (goals.empty() ? "" : Tr(", ")) + GameArt::MissionLabel(type, count);
    }
    GamePanel* panel = OpenPanel("StartPanel");
    if (!panel) return;
    SFXManager::Instance().PlayEffect("UI_START_POPUP");
    panel->Setup("StartPanel", LevelTitle(level->id),
                 Tr("Goals: {0}\n{1} moves", {goals, std::to_string(level->move)}),
                 {{"ButtonPlay", Tr("Play"), [this] { StartGame(); }}}, 0);
}

void GameScene::ShowLevelProblem(const std::string& message) {
    Log::Error(message);
    DestroyBoard();
    LevelManager& levels = LevelManager::Instance();
    // Go on with a level that plays: the stored one, or the first.
    levels.SetLevelData(std::nullopt);
    levels.CurrentLevel = std::max(1, GameData::Instance().Level());
    if (!levels.CurrentLevelData()) levels.CurrentLevel = 1;
    const bool playable = levels.CurrentLevelData() != nullptr;
    GamePanel* panel = OpenPanel("LevelProblemPanel");
    if (!panel) return;
    const std::string next = playable ? Tr("Playing level {0} instead.", {std::to_string(levels.CurrentLevel)})
                                      : Tr("No level of the game can be read: its level files are missing.");
    panel->Setup("LevelProblemPanel", Tr("Level not loaded"), message + "\n" + next,
                 {{"ButtonOk", playable ? Tr("Play") : Tr("OK"),
                   [this, playable] {
                       if (playable) ShowStartPanel();
                   }}},
                 0);
}

void GameScene::DestroyBoard() {
    subscriptions_.clear();
    books.Detach();
    gameBoard.reset();
    boardView.reset();
}

void GameScene::StartGame() {
    DestroyBoard();
    LevelManager& levels = LevelManager::Instance();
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
    levels.SelectedBoostItems.clear();
    gameBoard = std::make_unique<Board>(*level, std::move(attempt), boardView.get());
    gameBoard->blockDownSpeed = FallFeel::kBlockDownSpeed;
    books.Attach(*gameBoard);
    Subscribe(*gameBoard);
    if (!gameBoard->StartGame()) {
        ShowLevelProblem(Tr("Level {0} cannot be played. {1}", {std::to_string(levels.CurrentLevel), gameBoard->Refusal()}));
        return;
    }
    boardView->Build(*gameBoard);
    // Show time's trails start at the moves counter.
    SceneDirector::Instance().Layout();
    const Vector2 counter = txtMoveCount->WorldCenter();
    if (Node* root = boardView->Root()) gameBoard->moveCounterPosition = root->WorldToLocal(counter);
    txtLevel->SetText(LevelTitle(level->id));
    txtMoveCount->SetNumber(gameBoard->MoveLeft());
    Tweens::Kill(*txtMoveCount, true);
    txtMoveCount->color = Color::White();
    scoreBar->Init(*gameBoard);
    missionPanel->Init(*gameBoard);
    flying_.clear();
    MusicManager::Instance().Play("BGM");
}

void GameScene::OnMoveCountChanged(int value) {
    txtMoveCount->SetNumber(value);
    if (value == 5) PlayMove5();
}

void GameScene::OnClickItem(int index) {
    if (!gameBoard || !gameBoard->IsTouchable) return;
    if (GamePanel* hint = actionItemPopup.Get(); hint && !hint->IsClosed()) {
        CloseActionItemPopup();
        return;
    }
    ActionItemButton* button = actionItemButtons[static_cast<size_t>(index)];
    const UserItemType type = button->itemType;
    const std::string names[] = {Tr("Hammer"), Tr("Row clear"), Tr("Column clear"), Tr("Shuffle")};
    const std::string hints[] = {Tr("Tap a piece to smash it."), Tr("Tap a row to clear it."),
                                 Tr("Tap a column to clear it."), Tr("Tap the board to shuffle it.")};
    if (GameData::Instance().ItemCount(type) <= 0) {
        // Until the item shop exists: say so plainly.
        GamePanel* panel = OpenPanel("ItemShopPanel");
        if (panel) {
            panel->Setup("ItemShopPanel", names[index], Tr("You have none left."), {{"ButtonOk", Tr("OK"), nullptr}},
                         0);
        }
        return;
    }
    GamePanel* hint = OpenPanel("ActionItemPopup");
    if (!hint) return;
    hint->Setup("ActionItemPopup", names[index], hints[index], {});
    hint->SetCompact(true);
    actionItemPopup = hint;
    gameBoard->ActiveActionItem = type;
    blackCoverTop->active = blackCoverSettingButton->active = blackCoverGame->active = true;
    for (size_t i = 0; i < actionItemButtons.size(); ++i) {
        actionItemButtons[i]->SetState(static_cast<int>(i) == index ? ItemButtonState::Active
                                                                    : ItemButtonState::Inactive);
    }
}

void GameScene::CloseActionItemPopup() {
    if (gameBoard) gameBoard->ActiveActionItem = UserItemType::None;
    blackCoverTop->active = blackCoverSettingButton->active = blackCoverGame->active = false;
    for (ActionItemButton* button : actionItemButtons) button->SetState(ItemButtonState::Default);
    if (GamePanel* hint = actionItemPopup.Get()) hint->Close();
    actionItemPopup = {};
}

void GameScene::OnActionItemPerform(UserItemType) {
    if (GamePanel* hint = actionItemPopup.Get(); hint && !hint->IsClosed()) CloseActionItemPopup();
    RefreshItemButtons();
}

void GameScene::OnClickFreeBoost() {
    if (!isFreeBoostActive || !gameBoard || !gameBoard->IsTouchable) return;
    // Coming back from the video is no reason to pause the level.
    doNotShowPausePopup = true;
    WeakNode<GameScene> self(this);
    AdsManager::Instance().ShowRewardVideo([self](bool rewarded) {
        GameScene* scene = self.Get();
        if (scene == nullptr) return;
        if (!rewarded) {
            Log::Error("Free boost: the video was not watched to its end; no boost");
            return;
        }
        if (!scene->isFreeBoostActive || !scene->gameBoard) return;
        scene->isFreeBoostActive = false;
        scene->btnFreeBoost->active = false;
        scene->gameBoard->AddFreeBoost(scene->freeBoostItem);
        Log::Error("Reward_FreeBoost");
    });
}

}  // namespace pomerel

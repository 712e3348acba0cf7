// The level screen's layout and its event subscriptions.
#include "screens/game/GameScene.h"


#include "audio/SFXManager.h"
#include "board/Board.h"
#include "board/Item.h"
#include "data/GameData.h"
#include "engine/Automation.h"
#include "engine/SceneDirector.h"
#include "engine/Tweens.h"
#include "foundation/Random.h"
#include "config/ConfigManager.h"
#include "foundation/Timeline.h"
#include "foundation/Translate.h"
#include "level/LevelManager.h"
#include "monetization/AdsManager.h"
#include "screens/game/ActionItemButton.h"
#include "screens/game/BoardView.h"
#include "screens/game/IdleHint.h"
#include "screens/game/GameArt.h"
#include "screens/game/GamePanel.h"
#include "screens/game/GameScreens.h"
#include "screens/game/TutorialPopup.h"
#include "screens/game/GoalPanel.h"
#include "screens/game/ScoreBarView.h"
#include "screens/meta/KelPopup.h"

namespace pomerel {

namespace {
const Color kBand = Color::Bytes(0x5B, 0x3E, 0x8F, 225);  // the house purple, over the sky
const Color kDim = Color::Bytes(0, 0, 20, 140);

// Makes a dimming layer that starts hidden and fills its parent. Its sort order of 50 puts it
// above siblings with lower ones, and `catchesTaps` decides whether it also takes the taps meant
// for what lies under it.
Image* Cover(Node& parent, const char* name, bool catchesTaps) {
    auto* cover = parent.Create<Image>(name);
    cover->Stretch();
    cover->color = kDim;
    cover->raycastTarget = catchesTaps;
    cover->active = false;
    cover->sortOrder = 50;
    return cover;
}
}  // namespace

GameScene::GameScene() : MetaScene("Game") {}

GameScene::~GameScene() {
    // The function set in OnEnter captures this scene, so it is cleared before anything it uses
    // goes away.
    AutomationRunner::CellTapper() = nullptr;
    // The handlers capture the scene and some read gameBoard, so they are dropped while the board
    // still exists.
    subscriptions_.clear();
    bannerChanged_.Reset();
    books.Detach();
    // The board first: its pieces' pictures belong to the view.
    idleHint.reset();
    gameBoard.reset();
    boardView.reset();
}

void GameScene::Build() {
    auto* sky = Create<Image>("Backdrop", "backdrop");
    sky->Stretch();
    gameParent = Create<Node>("GameParent");
    gameParent->size = {720, 720};
    gameParent->position = {0, -20};
    blackCoverGame = Cover(*this, "BlackCoverGame", false);
    // Replaces the 50 that Cover sets: at 1 this layer stays behind the board (2), the HUD (3) and
    // the popups (10), so it never darkens the pieces.
    blackCoverGame->sortOrder = 1;
    gameParent->sortOrder = 2;
    uiParent = Create<Node>("UiParent");
    uiParent->Stretch();
    uiParent->sortOrder = 3;
    BuildTop();
    BuildBottom();
    popupParent = Create<Node>("PopupParent");
    popupParent->Stretch();
    popupParent->sortOrder = 10;
}

void GameScene::BuildTop() {
    uiTop = uiParent->Create<Image>("UiTop");
    auto* band = static_cast<Image*>(uiTop);
    band->color = kBand;
    // The band is anchored to both sides and to the top edge, so its width of 0 means the full
    // width of the parent, and with the pivot at its top it hangs 250 down.
    uiTop->anchorMin = {0, 1}, uiTop->anchorMax = {1, 1};
    uiTop->pivot = {0.5f, 1};
    uiTop->size = {0, 250};
    txtLevel = uiTop->Create<Label>("txtLevel", Tr("Level"), 36);
    txtLevel->anchorMin = txtLevel->anchorMax = {0.5f, 1};
    txtLevel->size = {260, 50};
    txtLevel->position = {-210, -36};
    txtLevel->align = TextAlign::Left;
    auto* moves = uiTop->Create<Image>("Moves", "game/panel");
    moves->anchorMin = moves->anchorMax = {0.5f, 1};
    moves->size = {150, 150};
    moves->position = {-250, -150};
    moves->type = ImageType::Sliced;
    moves->SetBorder(22);
    auto* caption = moves->Create<Label>("MovesCaption", Tr("Moves"), 26);
    caption->size = {140, 34};
    caption->position = {0, 44};
    txtMoveCount = moves->Create<Label>("txtMoveCount", "0", 72);
    txtMoveCount->size = {140, 90};
    txtMoveCount->position = {0, -12};
    missionPanel = uiTop->Create<GoalPanel>();
    missionPanel->anchorMin = missionPanel->anchorMax = {0.5f, 1};
    missionPanel->position = {80, -112};
    scoreBar = uiTop->Create<ScoreBarView>();
    scoreBar->anchorMin = scoreBar->anchorMax = {0.5f, 1};
    scoreBar->position = {80, -212};
    btnPause = uiTop->Create<Button>("btnPause", "game/btn_round");
    btnPause->anchorMin = btnPause->anchorMax = {0.5f, 1};
    btnPause->size = {84, 84};
    btnPause->position = {300, -52};
    auto* pauseIcon = btnPause->Create<Image>("Icon", "game/icon_pause");
    btnEditor = uiTop->Create<Button>("btnEditor", "game/btn_round");
    btnEditor->anchorMin = btnEditor->anchorMax = {0.5f, 1};
    btnEditor->size = {84, 84};
    btnEditor->position = {200, -52};
    btnEditor->Create<Label>("Caption", Tr("Edit"), 22);
    // Hidden until OnEnter finds the game in editing mode.
    btnEditor->active = false;
    btnEditor->AddListener([this] { OnClickEditor(); });
    pauseIcon->size = {40, 40};
    btnPause->AddListener([this] { OnClickPause(); });
    // While shown, this takes the taps for the whole top band, so the pause and editor buttons
    // under it cannot be pressed. The next cover does the same for the pause button alone.
    blackCoverTop = Cover(*uiTop, "BlackCoverTop", true);
    blackCoverSettingButton = Cover(*btnPause, "BlackCoverSettingButton", true);
    // The button is round, so its cover needs a round picture; without one it would dim a square.
    blackCoverSettingButton->sprite = "game/disc";
}

void GameScene::BuildBottom() {
    uiBottom = uiParent->Create<Image>("UiBottom");
    static_cast<Image*>(uiBottom)->color = kBand;
    uiBottom->anchorMin = {0, 0}, uiBottom->anchorMax = {1, 0};
    uiBottom->pivot = {0.5f, 0};
    uiBottom->size = {0, 180};
    // The order is shared: the index goes to OnClickItem, picks the slot in actionItemButtons and
    // answers to the digit keys 1 to 4 in OnSceneKey.
    const UserItemType types[4] = {UserItemType::Hammer, UserItemType::Horizontal, UserItemType::Vertical,
                                   UserItemType::Shuffle};
    for (int i = 0; i < 4; ++i) {
        auto* item = uiBottom->Create<ActionItemButton>(types[i]);
        item->anchorMin = item->anchorMax = {0.5f, 0};
        // Spaced 160 apart around the middle: -240, -80, 80 and 240.
        item->position = {-240.f + 160.f * static_cast<float>(i), 92};
        item->button->AddListener([this, i] { OnClickItem(i); });
        actionItemButtons[static_cast<size_t>(i)] = item;
    }
    btnFreeBoost = uiBottom->Create<Button>("btnFreeBoost", "game/btn_round");
    // Anchored to the band's upper edge and raised by 70, so it floats above the band instead of
    // taking room from the four items.
    btnFreeBoost->anchorMin = btnFreeBoost->anchorMax = {0.5f, 1};
    btnFreeBoost->size = {96, 96};
    btnFreeBoost->position = {290, 70};
    btnFreeBoost->active = false;
    auto* gift = btnFreeBoost->Create<Image>("Gift", "game/icon_gift");
    gift->size = {46, 46};
    gift->position = {-10, 8};
    // The rocket is only a first picture; OnEnter replaces it with the boost it draws.
    freeBoostIcon = btnFreeBoost->Create<Image>("FreeBoostIcon", GameArt::ItemSprite(ItemType::RocketH, 1));
    freeBoostIcon->size = {40, 40};
    freeBoostIcon->position = {22, -22};
    btnFreeBoost->AddListener([this] { OnClickFreeBoost(); });
}

void GameScene::Subscribe(Board& board) {
    // Drops the handlers of an earlier board, so a second call does not leave events answered
    // twice.
    subscriptions_.clear();
    subscriptions_.push_back(board.OnGameBegin.Subscribe([this] {
        // A tutorial level explains itself first; the free boost is offered once it is read.
        const std::string page = TutorialPopup::TemplateOf(gameBoard ? gameBoard->Play().CurrentLevel : 0);
        if (page.empty()) {
            ShowFreeBoost();
        } else {
            OpenTutorial(page);
        }
    }));
    subscriptions_.push_back(
        board.OnMoveCountChanged.Subscribe([this](int value) { OnMoveCountChanged(value); }));
    subscriptions_.push_back(board.OnNoMoves.Subscribe([this] {
        // The last move's effects settle before the offer.
        runner_.Start([](GameScene* self) -> Task {
            co_await Wait(1.0);
            self->OpenNoMovesPopup();
        }(this));
    }));
    subscriptions_.push_back(board.OnNoShuffle.Subscribe([this] {
        // The level is lost at once and only the popup waits two seconds.
        if (gameBoard) gameBoard->Lose();
        runner_.Start([](GameScene* self) -> Task {
            co_await Wait(2.0);
            self->OpenRetryPopup();
        }(this));
    }));
    subscriptions_.push_back(board.OnShowTimeBegin.Subscribe([this] { OnShowTimeBegin(); }));
    subscriptions_.push_back(board.OnShowTimeEnd.Subscribe([this] { OnShowTimeEnd(); }));
    subscriptions_.push_back(
        board.OnActionItemPerform.Subscribe([this](UserItemType t) { OnActionItemPerform(t); }));
    subscriptions_.push_back(
        board.OnItemDie.Subscribe([this](Vector3 at, MissionType type, float delay, bool fly) {
            OnMissionProgressChanged(at, type, delay, fly);
        }));
    // Unlike OnItemDie, which reports a piece that is gone, this makes a goal larger while the
    // level is running.
    subscriptions_.push_back(board.OnGoalRaised.Subscribe([this](MissionType type, int value, float delay) {
        // A piece to collect was made during play (a crab's bubble, a mud grown): the counter rises
        // when it has appeared.
        Tweens::Delay(delay, [this, type, value] { RaiseGoalCount(type, value); })->SetTarget(uiParent);
    }));
    subscriptions_.push_back(board.ShakeByHammer.Subscribe([this] {
        Shake(*gameParent, 0.5, {-20, -20}, 20);
    }));
    subscriptions_.push_back(board.ShakeByBomb.Subscribe([this] { Shake(*gameParent, 0.25, {-5, -5}, 40); }));
    subscriptions_.push_back(board.ShakeByGiantBomb.Subscribe([this] {
        Shake(*gameParent, 0.5, {-30, -30}, 20);
        Shake(*uiTop, 0.5, {-20, -20}, 20);
        Shake(*uiBottom, 0.5, {-20, -20}, 20);
    }));
    subscriptions_.push_back(board.ShakeByRocketBomb.Subscribe([this] {
        Shake(*uiTop, 0.5, {-20, -20}, 20);
        Shake(*uiBottom, 0.5, {-20, -20}, 20);
    }));
    subscriptions_.push_back(board.ShakeBySuperBomb.Subscribe([this](Vector3 at) { ShockWave(at); }));
}

void GameScene::OnEnter() {
    // Asks for boardView on each call instead of keeping a pointer, so a tap before the board's
    // view exists returns false.
    AutomationRunner::CellTapper() = [this](int x, int y) { return boardView && boardView->TapCell(x, y); };
    RefreshItemButtons();
    freeBoostItem = static_cast<ItemType>(Random::Main().Range(1, 5));
    // Changed together with freeBoostItem, or the button would advertise a different boost from
    // the one drawn.
    freeBoostIcon->sprite = GameArt::ItemSprite(freeBoostItem, 1);
    // In editing mode the editor comes first; its test button starts the game.
    const bool editing = GameData::Instance().isEditing;
    btnEditor->active = editing;
    // OpenEditor is called only when editing. If it returns false, the start popup appears after
    // all, so the screen is not left without a way to begin.
    if (!editing || !GameScreens::OpenEditor(*this)) ShowStartPopup(false);
    // Subscribed before the request, so a change raised while the banner is being set up is not
    // missed. The direct call at the end covers a banner that was already up; calling
    // ApplyBannerInset twice moves nothing twice.
    bannerChanged_ = AdsManager::OnBannerChanged.Subscribe([this] { ApplyBannerInset(); });
    RequestBanner();
    ApplyBannerInset();
}

void GameScene::OnSceneKey(Key key) {
    if (!boardView) return;
    switch (key) {
        case Key::Left: boardView->MoveCursor(-1, 0); break;
        case Key::Right: boardView->MoveCursor(1, 0); break;
        // The board's y grows upwards, so Up adds one.
        case Key::Up: boardView->MoveCursor(0, 1); break;
        case Key::Down: boardView->MoveCursor(0, -1); break;
        case Key::Enter:
        case Key::Space: boardView->TapCursor(); break;
        case Key::Digit1:
        case Key::Digit2:
        case Key::Digit3:
        case Key::Digit4: {
            // Through the tap path, as a finger: a covered or locked button takes nothing.
            const auto index = static_cast<size_t>(key) - static_cast<size_t>(Key::Digit1);
            // The subtraction needs Digit1 to Digit4 to be consecutive in Key. Digit3 gives index
            // 2, which BuildBottom filled with the vertical item.
            ActionItemButton* button = actionItemButtons[index];
            SceneDirector& director = SceneDirector::Instance();
            // Laid out first, so that WorldCenter gives the place where the button is now.
            director.Layout();
            if (button) director.Input().Tap(button->WorldCenter(), Timeline::Main().Now());
            break;
        }
        default: break;
    }
}

void GameScene::OnClickEditor() {
    if (GameData::Instance().isEditing) GameScreens::OpenEditor(*this);
}

void GameScene::RequestBanner() {
    if (GameData::Instance().IsAdsFree()) return;
    AdsManager& ads = AdsManager::Instance();
    // With banners switched off in the configuration, one that is already up is taken down as
    // well.
    if (!ConfigManager::Instance().ADS_BANNER_ENABLED) {
        ads.HideBanner();
        return;
    }
    ads.ShowBanner();
    ads.InitBanner();
}

void GameScene::ApplyBannerInset() {
    const AdsManager& ads = AdsManager::Instance();
    const float inset =
        ads.BannerShown() ? static_cast<float>(ads.GetBannerHeight()) * GameData::Instance().screenRate : 0;
    // The HUD is stretched over the screen; its bottom edge moves up, its top stays.
    uiParent->size.y = -inset;
    // The node shrinks around its centre, so half the inset is added back to hold the top edge.
    // With an inset of 100 the centre rises 50 and the bottom edge 100.
    uiParent->position.y = inset / 2;
    // Moves by the difference from the last inset, because the board has a resting place of its
    // own. From -20, an inset of 100 takes it to 30 and a return to 0 takes it back to -20; an
    // unchanged inset adds 0.
    gameParent->position.y += (inset - bannerInset_) / 2;
    bannerInset_ = inset;
}

void GameScene::RefreshItemButtons() {
    // Uses the pointers directly, so BuildBottom must have filled all four slots.
    for (ActionItemButton* button : actionItemButtons) button->SetValue();
}

void GameScene::OnApplicationPause(bool paused) {
    // Before the board exists, or when the level is not being played, there is nothing to pause.
    if (!gameBoard || gameBoard->GameState() != GameState::Playing) return;
    // A video of this screen takes the focus and gives it back: neither pauses the level.
    if (doNotShowPausePopup) {
        // The flag lasts through the loss of focus and is cleared on the return, so it excuses one
        // round trip; the next loss of focus pauses as usual.
        if (!paused) doNotShowPausePopup = false;
        return;
    }
    // Losing focus (or coming back from elsewhere) mid-level pauses the game.
    if (KelPopup::GetPopupCount() == 0) OnClickPause();
}

void GameScene::OnBack() {
    OnClickPause();
}

}  // namespace pomerel

/*
 * Builds the popup from LevelManager's current level, then steers the player to one of two exits:
 * into the level or back out. A start runs OnClickStart, the closing animation, Close and
 * StartGame in that order, and StartGame writes the choices to LevelManager before calling
 * onStart. Leaving shows an ad and fades to another scene. The flags starting_, leaving_ and
 * inVideo_ keep these paths apart, so each handler checks them before it acts.
 */
#include "screens/game/StartPopup.h"

#include "audio/MusicManager.h"
#include "audio/SFXManager.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "foundation/Random.h"
#include "foundation/Timeline.h"
#include "foundation/Translate.h"
#include "level/LevelManager.h"
#include "monetization/AdsManager.h"
#include "screens/game/BoostItemButton.h"
#include "screens/game/GameArt.h"
#include "screens/game/GoalRow.h"
#include "screens/meta/Indicator.h"
#include "screens/meta/SceneRoutes.h"
#include "screens/meta/SpecialOfferPopup.h"

namespace pomerel {

namespace {
// This must agree with the choice in StartGame, or the icon would promise another booster than the
// one handed over: 1 and 2 give the rocket, 3 the bomb, anything above the rainbow.
ItemType FreeBoostPicture(int item) {
    return item <= 2 ? ItemType::RocketH : item == 3 ? ItemType::Bomb : ItemType::Rainbow;
}
}  // namespace

StartPopup::StartPopup() : KelPopup("StartPopup") {
    Node* frame = BuildFrame("", {660, 1000});
    // A tap on the frame hurries the opening along.
    auto* skip = frame->Create<Button>("btnSkip");
    // It covers the whole frame, so it is transparent, silent and does not shrink when pressed; a
    // tap on it shows nothing but the faster animation.
    skip->Stretch();
    skip->color = Color::Bytes(0, 0, 0, 0);
    skip->clickSound = false;
    skip->pressedScale = 1;
    skip->AddListener([this] { OnClickSkip(); });
    txtLevel = static_cast<Label*>(frame->Find("Title"));

    auto* goals = AddText(*frame, "txtGoals", Tr("Goals"), {0, 330}, {400, 50}, 34);
    goals->color = Color::Bytes(120, 60, 20);
    auto* row = frame->Create<GoalRow>();
    row->position = {0, 220};
    missionParent = row;

    AddText(*frame, "txtBoosters", Tr("Choose your boosters"), {0, 110}, {500, 50}, 34);
    const UserItemType boosters[] = {UserItemType::BoostRocket, UserItemType::BoostBomb, UserItemType::BoostRainbow};
    for (int i = 0; i < 3; ++i) {
        auto* b = frame->Create<BoostItemButton>(boosters[i]);
        // The three buttons stand at x = -180, 0 and 180.
        b->position = {-180.f + 180.f * static_cast<float>(i), -10};
        itemButtons.push_back(b);
    }

    extraMove = frame->Create<Image>("extraMove", "cell");
    extraMove->size = {560, 110};
    extraMove->position = {0, -190};
    static_cast<Image*>(extraMove)->type = ImageType::Sliced;
    static_cast<Image*>(extraMove)->SetBorder(20);
    static_cast<Image*>(extraMove)->color = Color::Bytes(255, 244, 214);
    AddText(*extraMove, "txtExtraMove", Tr("+3 moves for a video"), {-90, 0}, {330, 90});
    auto* ads = AddButton(*extraMove, "btnExtraMoveAds", "button_orange", Tr("Watch"), {180, 0}, {170, 84});
    ads->AddListener([this] { OnClickExtraMoveAds(); });

    btnStart = AddButton(*frame, "btnStart", "button_green", Tr("Play"), {0, -350}, {320, 110});
    btnStart->AddListener([this] { OnClickStart(); });
    btnReplay = AddButton(*frame, "btnReplay", "button_green", Tr("Play again"), {-130, -350}, {280, 110});
    btnReplay->AddListener([this] { OnClickStart(); });
    btnReplay->active = false;
    btnFreeBoost = AddButton(*frame, "btnFreeBoost", "button_orange", Tr("Free booster"), {170, -350}, {260, 110});
    btnFreeBoost->AddListener([this] { OnClickFreeBoost(); });
    btnFreeBoost->active = false;
    freeBoostIcon = btnFreeBoost->Create<Image>("freeBoostIcon");
    freeBoostIcon->size = {64, 64};
    freeBoostIcon->position = {-120, 40};
    freeBoostIcon->preserveAspect = true;

    specialOffer = frame->Create<Button>("btnSpecialOffer", "game/btn_round");
    specialOffer->anchorMin = specialOffer->anchorMax = {0, 1};
    specialOffer->size = {110, 110};
    specialOffer->position = {40, -30};
    specialOffer->Create<Image>("Gift", "game/icon_gift")->size = {60, 60};
    txtOfferTime = specialOffer->Create<Label>("txtOfferTime", "", 26);
    txtOfferTime->size = {150, 34};
    // The gift sits on the frame's corner like the close button opposite; its time reads inside the frame.
    txtOfferTime->position = {45, -70};
    txtOfferTime->color = Color::Bytes(220, 70, 90);
    specialOffer->AddListener([this] { OnClickSpecialOffer(); });
    AddCloseButton(*frame, [this] { OnClickClose(); });

    LevelManager& levels = LevelManager::Instance();
    txtLevel->SetText(LevelTitle(levels.CurrentLevel));
    // Without level data the goal row is left empty and the rest of the popup still works.
    if (LevelModel* level = levels.CurrentLevelData()) {
        std::vector<std::pair<MissionType, int>> list(level->missions.begin(), level->missions.end());
        row->Init(list);
    }
    // The gift's visibility is settled once here; OnShow later hands the same offerTime to the
    // countdown.
    offerTime = SceneRoutes::SpecialOfferLeft(true);
    specialOffer->active = offerTime.count() > 0;
    txtOfferTime->SetText(SceneRoutes::OfferText(offerTime));
    // Drawn once, so that the icon and the booster given in StartGame come from the same number.
    // Two values mean a rocket, which makes it likelier than a bomb.
    freeBoostItem = Random::Main().Range(1, 5);
    freeBoostIcon->sprite = GameArt::ItemSprite(FreeBoostPicture(freeBoostItem), 1);
    // Moves won in an earlier popup must not carry over; OnClickExtraMoveAds adds to this zero.
    levels.ExtraMove = 0;
}

void StartPopup::OnShow() {
    // The buttons get their parent here because the constructor does not know yet where the popup
    // will stand.
    for (BoostItemButton* b : itemButtons) b->popupParent = Parent();
    animator.Play("Popup - Start Open");
    SFXManager::Instance().PlayEffect("UI_START_POPUP");
    // The countdown works through pointers to offerTime and the label, so both must outlive it.
    // runner_ is declared last in the class and is therefore destroyed before offerTime.
    runner_.Start(SceneRoutes::CountDown(&offerTime, txtOfferTime));
}

// Call it after construction to get the retry form. The replay button runs the same OnClickStart
// as the play button it replaces, so both forms start alike.
void StartPopup::SetAsRetry() {
    btnStart->active = false;
    btnFreeBoost->active = true;
    btnReplay->active = true;
}

void StartPopup::OnClickStart() {
    if (starting_ || leaving_ || inVideo_ || IsClosed()) return;
    starting_ = true;
    // A tap on the frame or a finished video may have left the animator at speed 3; the closing
    // starts at normal speed again.
    animator.SetSpeed(1);
    SFXManager::Instance().PlayEffect("UI_MISSION_POPUP", 0.5);
    // The closing animation ends by closing the popup, which starts the level.
    PlayClose("Popup - Start Close");
}

// Reached when the closing animation ends, among other ways. With starting_ set it goes through
// StartGame, which calls KelPopup::Close itself; otherwise the popup just closes and onStart does
// not run.
void StartPopup::Close() {
    if (IsClosed()) return;
    const bool start = starting_;
    if (start) {
        StartGame();
        return;
    }
    KelPopup::Close();
}

void StartPopup::StartGame() {
    LevelManager& levels = LevelManager::Instance();
    // The list is rebuilt from nothing, so choices from an earlier start cannot linger.
    levels.SelectedBoostItems.clear();
    for (BoostItemButton* b : itemButtons) {
        if (b->State() == ItemButtonState::Active) levels.SelectedBoostItems.push_back(b->itemType);
    }
    // FreeBoosts tells how many entries of SelectedBoostItems were won by video. With the rocket
    // button active and a free bomb, the list is rocket, bomb and FreeBoosts is 1.
    levels.FreeBoosts = freeBoost ? 1 : 0;
    if (freeBoost) {
        levels.SelectedBoostItems.push_back(freeBoostItem <= 2  ? UserItemType::BoostRocket
                                            : freeBoostItem == 3 ? UserItemType::BoostBomb
                                                                 : UserItemType::BoostRainbow);
    }
    starting_ = false;
    // onStart is copied to a local first, so that it can run after KelPopup::Close without
    // touching the popup's members.
    auto start = onStart;
    KelPopup::Close();
    if (start) start();
}

void StartPopup::OnClickExtraMoveAds() {
    if (inVideo_ || starting_ || leaving_ || !extraMove->active) return;
    inVideo_ = true;
    // The opening animation stands still during the video; the callback lets the rest of it run at
    // triple speed.
    animator.SetSpeed(0);
    MusicManager::Instance().Pause();
    WeakNode<StartPopup> self(this);
    AdsManager::Instance().ShowRewardVideo([self](bool rewarded) {
        // The music comes back before the popup is looked up, since it must resume even when the
        // popup is gone by then.
        MusicManager::Instance().Resume();
        StartPopup* popup = self.Get();
        if (!popup) return;
        popup->inVideo_ = false;
        popup->animator.SetSpeed(3);
        if (!rewarded) {
            Indicator::Instance().ShowMessage(Tr("The video did not finish, so no moves were given."), 2);
            return;
        }
        // Hiding the row also blocks a second reward, because the check at the top of this method
        // needs it active.
        popup->extraMove->active = false;
        LevelManager::Instance().ExtraMove += 3;
        LogEvent("Reward_ExtraMove");
    });
}

void StartPopup::OnClickSkip() {
    // During a video the animator is held at speed 0, and a tap must not set it going again.
    if (!inVideo_) animator.SetSpeed(3);
}

void StartPopup::OnClickFreeBoost() {
    if (inVideo_ || starting_ || leaving_ || freeBoost) return;
    inVideo_ = true;
    WeakNode<StartPopup> self(this);
    AdsManager::Instance().ShowRewardVideo([self](bool rewarded) {
        StartPopup* popup = self.Get();
        if (!popup) return;
        // This has to be cleared before OnClickStart below, which returns at once while inVideo_
        // is set. After an unfinished video it also lets the player try again.
        popup->inVideo_ = false;
        if (!rewarded) {
            Indicator::Instance().ShowMessage(Tr("The video did not finish, so no booster was given."), 2);
            return;
        }
        popup->freeBoost = true;
        // The reward starts the level straight away, and StartGame then adds the free booster
        // because freeBoost is set.
        popup->OnClickStart();
        LogEvent("Reward_FreeBoostRetry");
    });
}

void StartPopup::OnClickSpecialOffer() {
    if (starting_ || leaving_ || inVideo_) return;
    auto* offer = KelPopup::Create<SpecialOfferPopup>("POPUP_SPECIAL_OFFER", *Parent());
    if (!offer) return;
    WeakNode<StartPopup> self(this);
    // The boosters are refreshed once the offer closes, to pick up what changed meanwhile. The
    // weak reference covers the case that this popup went first.
    offer->onClose = [self](bool) {
        if (StartPopup* popup = self.Get())
            for (BoostItemButton* b : popup->itemButtons) b->Refresh();
    };
}

void StartPopup::OnClickClose() {
    if (starting_ || leaving_ || inVideo_ || IsClosed()) return;
    // Set before the ad is asked for and not cleared again, so further taps on the close, start or
    // video buttons do nothing.
    leaving_ = true;
    WeakNode<StartPopup> self(this);
    AdsManager::Instance().ShowInterstitialAds(Placement::Back, [self](bool) {
        Indicator::Instance().FadeScene(SceneRoutes::MapOrTitle(), 0, 1);
        // The scene changes whatever the ad reported, and even if the popup is gone. The base
        // Close is called directly, as there is no level to start.
        if (StartPopup* popup = self.Get()) popup->KelPopup::Close();
    });
}

}  // namespace pomerel

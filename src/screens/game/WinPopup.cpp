/*
 * Shows the result of a won level and leads the player on from it. The constructor builds the
 * screen and decides from the stored star count whether a chest is due; Init then fills in the
 * numbers and starts a chain of steps, each starting the next: opening animation, level stars,
 * chest stars, then the chest if one is due. With a chest due the way-on buttons stay hidden until
 * it has closed; otherwise they work while the chain runs. isButtonClicked lets a single way out
 * win, and callbacks given to ads and other popups hold a WeakNode, since this popup may be gone
 * when they run.
 */
#include "screens/game/WinPopup.h"

#include "audio/MusicManager.h"
#include "audio/SFXManager.h"
#include "config/ConfigManager.h"
#include "data/GameData.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Sequence.h"
#include "engine/Tweens.h"
#include "foundation/Define.h"
#include "foundation/EventManager.h"
#include "foundation/Random.h"
#include "foundation/SettingsStore.h"
#include "foundation/Timeline.h"
#include "foundation/Translate.h"
#include "level/LevelManager.h"
#include "monetization/AdsManager.h"
#include "screens/game/LevelEndPopup.h"
#include "screens/game/TreasureChestPopup.h"
#include "screens/meta/Indicator.h"
#include "screens/meta/KelAnimation.h"
#include "screens/meta/NativeAdElement.h"
#include "screens/meta/RemoveAdsPopup.h"
#include "screens/meta/ReviewPopup.h"
#include "screens/meta/SceneRoutes.h"
#include "screens/meta/ShopPopup.h"
#include "screens/meta/SpecialOfferPopup.h"

namespace pomerel {

namespace {
constexpr int kChest = Define::TREASURE_CHEST_MAX;
// The caption on the chest's bar, for example "7/30" with a chest of 30. The count is not capped
// here, so stars beyond a full chest show as "31/30".
std::string ChestText(int count) {
    return std::to_string(count) + "/" + std::to_string(kChest);
}
}  // namespace

WinPopup::WinPopup() : KelPopup("WinPopup") {
    Node* frame = BuildFrame("", {660, 1060});
    // The frame is built with an empty title; Init writes the level's title into it later.
    txtLevel = static_cast<Label*>(frame->Find("Title"));
    AddText(*frame, "txtComplete", Tr("Level complete!"), {0, 390}, {520, 60}, 44)->color = Color::Bytes(120, 60, 20);
    for (int i = 0; i < 3; ++i) {
        auto* back = frame->Create<Image>("StarBack" + std::to_string(i), "star_empty");
        back->size = {120, 120};
        // The stars stand at x -140, 0 and 140, the middle one 20 higher than its neighbours.
        back->position = {-140.f + 140.f * static_cast<float>(i), i == 1 ? 290.f : 270.f};
        auto* star = back->Create<Image>("Star", "star");
        star->Stretch();
        // Only the empty backs show at first; OnOpenAnimationEnd turns the gold stars on one by
        // one.
        star->active = false;
        stars_.push_back(star);
    }
    txtScore = frame->Create<Label>("txtScore", "0", 56);
    txtScore->size = {400, 70};
    txtScore->position = {0, 170};
    txtScore->color = Color::Bytes(120, 60, 20);

    imgChest = frame->Create<Image>("imgChest", "game/chest");
    imgChest->size = {120, 120};
    imgChest->position = {-210, 60};
    imgChest->preserveAspect = true;
    // Fully grey means a closed chest. OnStarFillAnimationEnd fades the grey out just before the
    // chest opens and back in afterwards.
    imgChest->grayscale = 1;
    auto* bar = frame->Create<Image>("ChestBar", "bar_back");
    bar->size = {320, 44};
    bar->position = {30, 60};
    bar->type = ImageType::Sliced;
    bar->SetBorder(22);
    imgChestBar = bar->Create<Image>("imgChestBar", "bar_fill");
    imgChestBar->Stretch({-8, -8});
    imgChestBar->type = ImageType::Filled;
    imgChestBar->fillAmount = 0;
    txtChestCount = bar->Create<Label>("txtChestCount", "", 30);
    txtChestCount->Stretch();

    txtUserCoin = AddCoinCounter(*frame, {20, -40}, 40);
    auto* shop = frame->Create<Button>("btnShowShop", "game/btn_round");
    shop->size = {56, 56};
    shop->position = {170, -40};
    shop->Create<Label>("Plus", "+", 40)->Stretch();
    shop->AddListener([this] { ShowShop(); });

    // The caption spells out the amount, while OnClickRewardAds adds Define::VIDEO_REWARD, so the
    // two have to be changed together.
    btnRewardAds = AddButton(*frame, "btnRewardAds", "button_orange", Tr("+10 coins for a video"), {0, -130},
                             {420, 90});
    btnRewardAds->AddListener([this] { OnClickRewardAds(); });
    nativeAdElement = frame->Create<NativeAdElement>(Vector2{560, 160});
    nativeAdElement->position = {0, -255};
    btnClose = AddButton(*frame, "btnClose", "button_blue", Tr("Map"), {-200, -400}, {180, 100});
    btnClose->soundType = ButtonSoundType::Close;
    btnClose->AddListener([this] { OnClickClose(); });
    btnRestart = AddButton(*frame, "btnRestart", "button_orange", Tr("Replay"), {0, -400}, {180, 100});
    btnRestart->AddListener([this] { OnClickRestart(); });
    btnContinue = AddButton(*frame, "btnContinue", "button_green", Tr("Next"), {200, -400}, {180, 100});
    btnContinue->AddListener([this] { OnClickContinue(); });
    btnAdsFree = frame->Create<Button>("btnAdsFree", "game/btn_round");
    // Anchored to the frame's top left corner, so the position below counts from that corner and
    // not from the middle.
    btnAdsFree->anchorMin = btnAdsFree->anchorMax = {0, 1};
    btnAdsFree->size = {100, 100};
    btnAdsFree->position = {40, -30};
    auto* noAds = btnAdsFree->Create<Label>("Caption", Tr("No ads"), 24);
    // Two lines when the words are long ("Keine Werbung"), so they stay readable on the round button.
    noAds->Stretch({-8, -8});
    noAds->wrap = true;
    noAds->bestFit = true;
    btnAdsFree->AddListener([this] { OnClickAdsFree(); });

    GameData& data = GameData::Instance();
    txtUserCoin->SetNumber(data.Coin());
    // Read once, here, so the win's stars must already be stored when the popup is built. Init
    // relies on the same thing when it subtracts them again for display.
    isChestFull = data.ChestStarCount() >= kChest;
    if (isChestFull) {
        // With a chest due the player cannot leave before it opens: ShowButtons brings these back
        // after the chest closes, and the system's back button checks btnClose->active.
        for (Button* b : {btnContinue, btnRewardAds, btnRestart, btnClose}) b->active = false;
    }
    btnAdsFree->active = !data.IsAdsFree();
    // The event belongs to NativeAdElement as a whole and not to this popup's own element, which
    // is why the handler checks that this popup is the top one.
    buy_ = NativeAdElement::OnClickBuy.Subscribe([this] { OnClickBuySpecialShop(); });
}

void WinPopup::OnShow() {
    SFXManager::Instance().PlayEffect("UI_CLEAR");
    AdsManager::Instance().HideBanner();
}

// Call once, after construction, with the win already saved. The chest's count starts at its value
// before this win and is then counted up. With 31 stored and 3 earned it starts at 28, so the bar
// begins at 28/30 and the steps show 29, 30 and 31. A zero or negative earnStar starts at the
// stored count.
void WinPopup::Init(int level, int score, int stars, int earnStar) {
    level_ = level;
    starCount = stars;
    txtLevel->SetText(LevelTitle(level));
    KelAnimation::Instance().AnimateNumberUGUI(txtScore, 0, score, 0.3, 0);
    earnStarCount = earnStar;
    displayStarCount = std::max(0, GameData::Instance().ChestStarCount() - std::max(earnStar, 0));
    txtChestCount->SetText(ChestText(displayStarCount));
    imgChestBar->fillAmount = std::min(1.f, static_cast<float>(displayStarCount) / kChest);
    // The result plays out: the popup drops in, the stars, the chest's stars, the chest.
    animator.onStateEnd = [this](std::string_view state) {
        if (state == "Popup - Complete Open") OnOpenAnimationEnd();
    };
    animator.Play("Popup - Complete Open");
}

// Lights the level's stars 0.3 seconds apart, each shrinking from double size into place, so three
// stars take 0.9 seconds before the chest's turn. The coroutine gets the popup as a parameter and
// not as a capture: the lambda object is a temporary that is gone after this statement, while a
// parameter is kept in the coroutine's own frame.
void WinPopup::OnOpenAnimationEnd() {
    runner_.Start([](WinPopup* self) -> Task {
        for (int i = 0; i < self->starCount && i < 3; ++i) {
            Image* star = self->stars_[static_cast<size_t>(i)];
            star->active = true;
            star->SetScale(2.f);
            Tweens::Eased(Tweens::Scale(*star, 1.f, 0.3), Ease::OutBack);
            SFXManager::Instance().PlayEffect("UI_STAR");
            EventManager::Vibrate();
            co_await Wait(0.3);
        }
        self->OnStarAnimationEnd();
    }(this));
}

void WinPopup::OnStarAnimationEnd() {
    // A replay that beats no earlier best adds nothing to the chest, but the last step still has
    // to run, because a chest can be due from before.
    if (earnStarCount <= 0) {
        OnStarFillAnimationEnd();
        return;
    }
    chestStarsPlaying_ = true;
    runner_.Start([](WinPopup* self) -> Task {
        for (int step = 1; step <= self->earnStarCount; ++step) {
            // The wait comes before the step, so the first chest star follows the last level star
            // by a short pause.
            co_await Wait(0.25);
            self->OnStarFillAnimationStep(step);
        }
        self->chestStarsPlaying_ = false;
        self->OnStarFillAnimationEnd();
    }(this));
}

// The step number is not needed, as displayStarCount keeps the running count. The fill is capped
// at 1, so 31 of 30 leaves the bar full while the caption goes on counting.
void WinPopup::OnStarFillAnimationStep(int) {
    ++displayStarCount;
    txtChestCount->SetText(ChestText(displayStarCount));
    Tweens::Eased(Tweens::Fill(*imgChestBar, std::min(1.f, static_cast<float>(displayStarCount) / kChest), 0.1),
                  Ease::OutBack);
    SFXManager::Instance().PlayEffect("UI_STAR");
}

void WinPopup::OnStarFillAnimationEnd() {
    // Without a due chest the chain ends here; the buttons have been visible since construction.
    if (!isChestFull || isButtonClicked) return;
    // Noted before the chest opens, so that the difference afterwards is what the chest gave: 120
    // before and 150 after makes the counter run from 120 to 150.
    coinsBeforeChest_ = GameData::Instance().Coin();
    Tweens::Value(1, 0, 0.3, [this](float v) { imgChest->grayscale = v; })->SetTarget(imgChest);
    // The delay equals the colour fade above, so the chest popup opens once the chest is in full
    // colour.
    Tweens::Delay(0.3, [this] {
        GameData& data = GameData::Instance();
        // One chest's worth of stars is marked as used before the chest popup is created; the
        // count shown afterwards is read anew from GameData.
        data.SetChestUsed(data.ChestUsed() + kChest);
        auto* chest = KelPopup::Create<TreasureChestPopup>("POPUP_TREASURE_CHEST", *Parent());
        SetNativeTouch(false);
        WeakNode<WinPopup> self(this);
        auto after = [self] {
            WinPopup* popup = self.Get();
            if (!popup) return;
            const int stored = GameData::Instance().ChestStarCount();
            popup->displayStarCount = stored;
            popup->ShowChestCount(stored, 0.5);
            Tweens::Value(0, 1, 0.3, [popup](float v) { popup->imgChest->grayscale = v; })
                ->SetTarget(popup->imgChest)
                .OnComplete([self] {
                    // The buttons return only when the chest has turned grey again, which ends the
                    // chest's part of the chain.
                    if (WinPopup* p = self.Get()) p->ShowButtons();
                });
            const int now = GameData::Instance().Coin();
            if (now > popup->coinsBeforeChest_) {
                popup->CoinFly();
                KelAnimation::Instance().AnimateNumberUGUI(popup->txtUserCoin, popup->coinsBeforeChest_, now, 0.5, 1.0);
                SFXManager::Instance().PlayEffect("Popup - Complete Coin", 1.0);
            }
            popup->SetNativeTouch(true);
        };
        if (chest) {
            chest->onClose = after;
        } else {
            // If the chest popup could not be created the closing steps run at once; otherwise the
            // buttons would stay hidden and the player would be stuck here.
            after();
        }
    })->SetTarget(this);
}

// Sets the caption at once and lets the bar follow over barTime seconds. It does not touch
// displayStarCount, so a caller that goes on counting has to set that itself.
void WinPopup::ShowChestCount(int count, double barTime) {
    txtChestCount->SetText(ChestText(count));
    Tweens::Eased(Tweens::Fill(*imgChestBar, std::min(1.f, static_cast<float>(count) / kChest), barTime), Ease::OutBack);
}

void WinPopup::ShowButtons() {
    for (Button* b : {btnContinue, btnRewardAds, btnRestart, btnClose}) {
        b->active = true;
        b->SetScale(0);
        Tweens::Eased(Tweens::Scale(*b, 1.f, 0.5), Ease::OutBack);
    }
}

void WinPopup::CoinFly() {
    Node* frame = Find("Frame");
    // The coins are children of the frame, so the counter's centre is converted into the frame's
    // coordinates.
    const Vector2 target = frame->WorldToLocal(txtUserCoin->WorldCenter());
    for (int i = 0; i < 5; ++i) {
        auto* coin = frame->Create<Image>("COIN_EFFECT", "coin");
        coin->size = {56, 56};
        coin->position = {static_cast<float>(Random::Main().Range(-30, 30)),
                          static_cast<float>(Random::Main().Range(-30, 30))};
        auto seq = MakeSequence();
        // Coins leave 0.1 seconds apart and fly for 0.5, so the first lands at 1.0 seconds and the
        // fifth at 1.4. The callers pass the same 1.0 to the number and the sound, to match the
        // first landing.
        seq->AppendInterval(0.5 + 0.1 * i);
        seq->Append(Tweens::Eased(Tweens::Move(*coin, target, 0.5), Ease::InBack));
        seq->AppendInterval(0.1);
        seq->AppendCallback([coin] { coin->Destroy(); });
        seq->SetTarget(coin);
    }
}

// Turned off while another popup lies over this one, and on again when that popup closes and the
// player stays here.
void WinPopup::SetNativeTouch(bool enabled) {
    nativeAdElement->SetTouchEnable(enabled);
}

void WinPopup::OnClickRewardAds() {
    // The button is deactivated after a reward, so one popup pays for one video at most.
    if (isButtonClicked || !btnRewardAds->active) return;
    // Blocks a second tap while the video plays; the callback lifts it, so an unfinished video can
    // be tried again.
    btnRewardAds->interactable = false;
    MusicManager::Instance().Pause();
    WeakNode<WinPopup> self(this);
    AdsManager::Instance().ShowRewardVideo([self](bool rewarded) {
        // Resumed before the popup is looked up, so the music comes back even if the popup is
        // gone.
        MusicManager::Instance().Resume();
        WinPopup* popup = self.Get();
        if (!popup) return;
        popup->btnRewardAds->interactable = true;
        if (!rewarded) {
            Indicator::Instance().ShowMessage(Tr("The video did not finish, so no coins were given."), 2);
            return;
        }
        GameData& data = GameData::Instance();
        const int before = data.Coin();
        popup->CoinFly();
        KelAnimation::Instance().AnimateNumberUGUI(popup->txtUserCoin, before, before + Define::VIDEO_REWARD, 0.5, 1.0);
        SFXManager::Instance().PlayEffect("Popup - Complete Coin", 1.0);
        data.SetCoin(before + Define::VIDEO_REWARD);
        popup->btnRewardAds->active = false;
        LogEvent("Reward_WinPopup");
    });
}

// The shared end of the ways out: plays the closing animation and fades to the scene. Callers set
// CurrentLevel beforehand when they go to "Game".
void WinPopup::Leave(const std::string& scene) {
    PlayClose("Popup - Complete Close");
    Indicator::Instance().FadeScene(scene, 0, 1);
}

void WinPopup::OnClickContinue() {
    // After the last level there is no next one, so this acts as the close button. After an
    // earlier tap OnClickClose returns at once, so a second tap does nothing.
    if (isButtonClicked || level_ >= Define::LEVEL_MAX) {
        OnClickClose();
        return;
    }
    isButtonClicked = true;
    LevelManager::Instance().CurrentLevel = level_ + 1;
    // With a full chest the buttons appear only after all counting is over, so there is nothing to
    // cut short.
    if (!isChestFull) {
        // Whatever is still counting jumps to its end.
        animator.FinishCurrent();
        for (int i = 0; i < starCount && i < 3; ++i) stars_[static_cast<size_t>(i)]->active = true;
        if (earnStarCount > 0) ShowChestCount(GameData::Instance().ChestStarCount(), 0.1);
        // Comes after FinishCurrent, so that a star run begun by the finished state through
        // onStateEnd is stopped as well.
        runner_.StopAll();
    }
    ConfigManager& config = ConfigManager::Instance();
    SettingsStore& store = SettingsStore::Current();
    WeakNode<WinPopup> self(this);
    // Asks for a review once per REVIEW_POPUP_ID, and only above the configured level; a new id in
    // the config makes it appear again. When it shows, it takes the place of the interstitial for
    // this tap.
    if (config.REVIEW_POPUP_LEVEL < GameData::Instance().Level() &&
        store.GetInt("REVIEW_POPUP_ID", 0) != config.REVIEW_POPUP_ID) {
        store.SetInt("REVIEW_POPUP_ID", config.REVIEW_POPUP_ID);
        if (auto* review = KelPopup::Create<ReviewPopup>("POPUP_REVIEW", *Parent())) {
            SetNativeTouch(false);
            review->onClose = [self] {
                if (WinPopup* p = self.Get()) p->Leave("Game");
            };
            return;
        }
    }
    AdsManager::Instance().ShowInterstitialAds(Placement::Game, [self](bool shown) {
        WinPopup* popup = self.Get();
        if (!popup) return;
        // The rate works as a percentage: at 25, about one shown interstitial in four is followed
        // by the offer to remove ads. If no ad was shown there is no offer.
        if (shown && Random::Main().Range(0, 100) < ConfigManager::Instance().ADS_FREE_PROMO_SHOW_RATE) {
            if (auto* promo = KelPopup::Create<RemoveAdsPopup>("POPUP_REMOVE_ADS", *popup->Parent())) {
                popup->SetNativeTouch(false);
                promo->onClose = [self] {
                    if (WinPopup* p = self.Get()) p->Leave("Game");
                };
                return;
            }
        }
        popup->Leave("Game");
    });
}

void WinPopup::OnClickClose() {
    if (isButtonClicked) return;
    isButtonClicked = true;
    WeakNode<WinPopup> self(this);
    AdsManager::Instance().ShowInterstitialAds(Placement::Back, [self](bool) {
        WinPopup* popup = self.Get();
        if (!popup) return;
        // Judged by the player's stored progress and not by the level just won. With all levels
        // done the end popup opens in place of the map.
        if (GameData::Instance().Level() >= Define::LEVEL_MAX) {
            // Fetched before closing starts, so the new popup's parent does not depend on what
            // closing does to this one.
            Node* parent = popup->Parent();
            popup->PlayClose("Popup - Complete Close");
            KelPopup::Create<LevelEndPopup>("POPUP_LEVEL_END", *parent);
            return;
        }
        popup->Leave(SceneRoutes::MapOrTitle());
    });
}

void WinPopup::OnBackButtonPressed() {
    if (btnClose->active) OnClickClose();
}

void WinPopup::OnClickRestart() {
    if (isButtonClicked) return;
    isButtonClicked = true;
    LevelManager::Instance().CurrentLevel = level_;
    WeakNode<WinPopup> self(this);
    AdsManager::Instance().ShowInterstitialAds(Placement::Game, [self](bool) {
        if (WinPopup* popup = self.Get()) popup->Leave("Game");
    });
}

void WinPopup::ShowShop() {
    auto* shop = KelPopup::Create<ShopPopup>("POPUP_SHOP", *Parent());
    if (!shop) return;
    SetNativeTouch(false);
    WeakNode<WinPopup> self(this);
    shop->onClose = [self](bool) {
        if (WinPopup* p = self.Get()) {
            // Read anew from GameData, as coins may have been bought in the shop.
            p->txtUserCoin->SetNumber(GameData::Instance().Coin());
            p->SetNativeTouch(true);
        }
    };
}

void WinPopup::OnClickBuySpecialShop() {
    // Several popups can hear the same event, so only the one on top answers it.
    if (IsClosed() || Popups().back() != this) return;
    SetNativeTouch(false);
    WeakNode<WinPopup> self(this);
    SpecialOfferPopup::OpenAndBuy(*Parent(), [self](bool bought) {
        WinPopup* p = self.Get();
        if (!p) return;
        if (bought) {
            p->txtUserCoin->SetNumber(GameData::Instance().Coin());
            LogEvent("WinPopup_Native_Buy_Ok");
        }
        p->SetNativeTouch(true);
    });
}

void WinPopup::OnClickAdsFree() {
    auto* promo = KelPopup::Create<RemoveAdsPopup>("POPUP_REMOVE_ADS", *Parent());
    if (!promo) return;
    SetNativeTouch(false);
    WeakNode<WinPopup> self(this);
    // Set before OnClickBuy, so the handler is in place even if the purchase closes the promo
    // straight away.
    promo->onClose = [self] {
        if (WinPopup* p = self.Get()) {
            if (GameData::Instance().IsAdsFree()) p->btnAdsFree->active = false;
            p->SetNativeTouch(true);
        }
    };
    promo->OnClickBuy();
}

}  // namespace pomerel

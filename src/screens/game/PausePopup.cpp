/*
 * Builds the pause panel and routes its buttons along two paths. Resume and settings go straight
 * through Done, which calls onClose and closes the popup. Quit and restart first show an
 * interstitial, then fade to another scene; leaving_ is set before the ad and stays set, so a
 * second press cannot start another exit. Quitting does not call onClose, while restarting does if
 * the popup still exists after the ad.
 */
#include "screens/game/PausePopup.h"

#include "audio/SFXManager.h"
#include "engine/Button.h"
#include "foundation/Translate.h"
#include "monetization/AdsManager.h"
#include "screens/meta/Indicator.h"
#include "screens/meta/NativeAdElement.h"
#include "screens/meta/SceneRoutes.h"
#include "screens/meta/SettingPopup.h"
#include "screens/meta/SettingSwitches.h"
#include "screens/meta/SpecialOfferPopup.h"

namespace pomerel {

PausePopup::PausePopup() : KelPopup("PausePopup") {
    Node* frame = BuildFrame(Tr("Paused"), {640, 860});
    switches = frame->Create<SettingSwitches>();
    switches->position = {0, 240};
    auto* setting = AddButton(*frame, "btnSetting", "button_blue", Tr("Settings"), {0, 90}, {300, 96});
    setting->AddListener([this] { OnClickSetting(); });
    nativeAdElement = frame->Create<NativeAdElement>(Vector2{580, 200});
    nativeAdElement->position = {0, -60};
    auto* quit = AddButton(*frame, "btnQuit", "button_orange", Tr("Quit"), {-200, -280}, {180, 100});
    quit->AddListener([this] { OnClickQuit(); });
    auto* restart = AddButton(*frame, "btnRestart", "button_blue", Tr("Restart"), {0, -280}, {180, 100});
    restart->AddListener([this] { OnClickRestart(); });
    auto* resume = AddButton(*frame, "btnResume", "button_green", Tr("Resume"), {200, -280}, {180, 100});
    resume->AddListener([this] { OnClickClose(); });
    AddCloseButton(*frame, [this] { OnClickClose(); });
    // OnClickBuy is a static channel, not tied to this popup's own ad element, which is why the
    // handler checks that this popup is on top.
    buy_ = NativeAdElement::OnClickBuy.Subscribe([this] { OnClickBuySpecialShop(); });
}

// The position is set outright, so repeated calls do not add up. A banner of 120 units raises the
// panel by 60, and 0 puts it back in the centre.
void PausePopup::SetBannerInset(float units) {
    // The panel stays centred in the space above the banner.
    if (Node* frame = Find("Frame")) frame->position.y = units / 2;
}

void PausePopup::OnShow() {
    animator.Play("Popup - Pause Open");
    SFXManager::Instance().PlayEffect("UI_COMMON_POPUP");
}

void PausePopup::Done() {
    // onClose is called before Close, so the listener hears of it while the popup is still open.
    if (auto done = std::move(onClose)) done();
    Close();
}

void PausePopup::OnClickSetting() {
    if (leaving_ || IsClosed()) return;
    KelPopup::Create<SettingPopup>("POPUP_SETTING", *Parent());
    Done();
}

void PausePopup::OnClickClose() {
    if (leaving_ || IsClosed()) return;
    Done();
}

void PausePopup::OnClickQuit() {
    if (leaving_ || IsClosed()) return;
    leaving_ = true;
    // The callback captures nothing from the popup, so the fade to the map or title goes ahead
    // even if the popup is gone.
    AdsManager::Instance().ShowInterstitialAds(Placement::Back, [](bool) {
        Indicator::Instance().FadeScene(SceneRoutes::MapOrTitle(), 0, 1);
    });
}

void PausePopup::OnClickRestart() {
    if (leaving_ || IsClosed()) return;
    leaving_ = true;
    WeakNode<PausePopup> self(this);
    AdsManager::Instance().ShowInterstitialAds(Placement::Game, [self](bool) {
        // The fade is requested outside the popup check, so the level restarts even when there is
        // no popup left to close.
        Indicator::Instance().FadeScene("Game", 0, 1);
        if (PausePopup* popup = self.Get()) popup->Done();
    });
}

void PausePopup::OnClickBuySpecialShop() {
    // IsClosed is tested first, so a closed popup never reaches back(), which needs a list that is
    // not empty.
    if (IsClosed() || Popups().back() != this) return;
    nativeAdElement->SetTouchEnable(false);
    WeakNode<PausePopup> self(this);
    SpecialOfferPopup::OpenAndBuy(*Parent(), [self](bool bought) {
        PausePopup* popup = self.Get();
        if (!popup) return;
        // Touch returns whether or not the purchase went through; otherwise a cancelled one would
        // leave the element dead.
        popup->nativeAdElement->SetTouchEnable(true);
        if (bought) LogEvent("PausePopup_Native_Buy_Ok");
    });
}

}  // namespace pomerel

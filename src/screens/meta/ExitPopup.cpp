/*
 * Asks before leaving the game and uses the moment to show a promoted game and a native ad
 * element. Staying plays the closing animation, while quitting goes straight to SceneDirector. A
 * purchase started from the ad element runs through SpecialOfferPopup and comes back here to
 * refresh the coin counter.
 */
#include "screens/meta/ExitPopup.h"

#include "audio/SFXManager.h"
#include "engine/Button.h"
#include "data/GameData.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/SceneDirector.h"
#include "foundation/Translate.h"
#include "screens/meta/CrossInterstitialElement.h"
#include "screens/meta/NativeAdElement.h"
#include "screens/meta/SpecialOfferPopup.h"

namespace pomerel {

namespace {
// The store pages of the game the exit popup promotes (a release may change them here).
constexpr const char* kGardenAppleUrl = "https://apps.korvanta.example/pomerel-garden";
constexpr const char* kGardenGoogleUrl = "https://store.korvanta.example/pomerel-garden";
}  // namespace

ExitPopup::ExitPopup() : KelPopup("ExitPopup") {
    Node* frame = BuildFrame(Tr("Quit?"), {600, 800});
    txtUserCoin = AddCoinCounter(*frame, {40, 260}, 40);
    AddText(*frame, "txtQuestion", Tr("Leave the game for now?"), {0, 175}, {500, 80}, 38);
    // Before the player goes: another of our games.
    crossInterstitial = frame->Create<CrossInterstitialElement>(CrossInterstitialElement::Game{
        Tr("Pomerel Garden"), Tr("Grow a garden, one block at a time."), "block_3", kGardenAppleUrl, kGardenGoogleUrl});
    crossInterstitial->position = {0, 56};
    nativeAdElement = frame->Create<NativeAdElement>(Vector2{560, 200});
    nativeAdElement->position = {0, -125};
    auto* quit = AddButton(*frame, "btnQuit", "button_orange", Tr("Quit"), {-130, -315}, {230, 96});
    quit->AddListener([this] { OnClickQuit(); });
    auto* stay = AddButton(*frame, "btnStay", "button_green", Tr("Stay"), {130, -315}, {230, 96});
    stay->soundType = ButtonSoundType::Close;
    stay->AddListener([this] { OnClickClose(); });
    AddCloseButton(*frame, [this] { OnClickClose(); });
    // OnClickBuy belongs to the NativeAdElement class, not to this popup's element, so the handler
    // can also hear presses made on elements elsewhere.
    buy_ = NativeAdElement::OnClickBuy.Subscribe([this] { OnClickBuySpecialShop(); });
}

void ExitPopup::OnShow() {
    animator.Play("Popup - Quit Open");
    SFXManager::Instance().PlayEffect("UI_COMMON_POPUP");
}

void ExitPopup::OnClickQuit() {
    SceneDirector::Instance().Quit();
}

void ExitPopup::OnClickClose() {
    // A second tap while the closing animation runs must not start it again.
    if (IsClosed() || animator.IsPlaying("Popup - Quit Close")) return;
    PlayClose("Popup - Quit Close");
}

void ExitPopup::OnClickBuySpecialShop() {
    // Lets just the topmost popup answer the shared event, so a press meant for a popup above this
    // one starts no purchase here.
    if (IsClosed() || Popups().back() != this) return;
    nativeAdElement->SetTouchEnable(false);
    // The purchase can end after this popup is gone, so the callback holds a weak reference and
    // stops when it is empty.
    WeakNode<ExitPopup> self(this);
    SpecialOfferPopup::OpenAndBuy(*Parent(), [self](bool bought) {
        ExitPopup* popup = self.Get();
        if (!popup) return;
        // Touch returns after a failed purchase too, so the player can try again; the counter and
        // the log entry are for success.
        popup->nativeAdElement->SetTouchEnable(true);
        if (!bought) return;
        popup->txtUserCoin->SetNumber(GameData::Instance().Coin());
        LogEvent("ExitPopup_Native_Buy_Ok");
    });
}

}  // namespace pomerel

/*
 * Sells the ad-free product and closes once the purchase succeeds. While the store is working,
 * isInProgress blocks a second purchase as well as closing, including by the back button.
 */
#include "screens/meta/RemoveAdsPopup.h"

#include "audio/SFXManager.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "foundation/Translate.h"
#include "monetization/StoreManager.h"
#include "screens/meta/Indicator.h"

namespace pomerel {

RemoveAdsPopup::RemoveAdsPopup() : KelPopup("RemoveAdsPopup") {
    Node* frame = BuildFrame(Tr("No more ads"), {580, 560});
    AddText(*frame, "txtMessage", Tr("Play without banners and ads between levels."), {0, 80}, {480, 140}, 38);
    const std::string price = StoreManager::Instance().GetLocalizedPrice(kProductId);
    auto* buy = AddButton(*frame, "btnBuy", "button_green", price.empty() ? Tr("Buy") : price, {0, -130}, {320, 110});
    // The cast is unchecked: it relies on AddButton naming its label "Caption".
    txtPrice = static_cast<Label*>(buy->Find("Caption"));
    buy->AddListener([this] { OnClickBuy(); });
    AddCloseButton(*frame, [this] { OnClickClose(); });
}

void RemoveAdsPopup::OnShow() {
    animator.Play("Popup - Remove Ads Open");
    SFXManager::Instance().PlayEffect("UI_COMMON_POPUP");
}

void RemoveAdsPopup::OnClickBuy() {
    if (isInProgress || IsClosed()) return;
    // Set before the store is called, so that even an immediate answer finds it set and can clear
    // it.
    isInProgress = true;
    WeakNode<RemoveAdsPopup> self(this);
    StoreManager::Instance().PerformIAP(kProductId, [self](bool ok, const std::string&) {
        RemoveAdsPopup* popup = self.Get();
        if (!popup) return;
        // Cleared before OnClickClose, which would otherwise return without closing.
        popup->isInProgress = false;
        if (!PurchaseAnswered(ok)) return;
        // The store has made the player ad-free.
        popup->OnClickClose();
    });
}

void RemoveAdsPopup::OnClickClose() {
    if (isInProgress || IsClosed() || animator.IsPlaying("Popup - Remove Ads Close")) return;
    // Runs from a local variable, so the callback may replace onClose; it must not destroy the
    // popup, which still has to play its closing.
    if (auto done = std::move(onClose)) done();
    PlayClose("Popup - Remove Ads Close");
}

}  // namespace pomerel

/*
 * Invites the player to rate the game. Rating and declining both end in OnClickClose, which tells
 * the owner through onClose and then plays the closing animation.
 */
#include "screens/meta/ReviewPopup.h"

#include "engine/Button.h"
#include "audio/SFXManager.h"
#include "device/KelNative.h"
#include "foundation/Log.h"
#include "foundation/Translate.h"

namespace pomerel {

ReviewPopup::ReviewPopup() : KelPopup("ReviewPopup") {
    Node* frame = BuildFrame(Tr("Enjoying Pomerel?"), {580, 520});
    AddText(*frame, "txtMessage", Tr("A few stars in the store help us a lot."), {0, 70}, {480, 130}, 38);
    auto* review = AddButton(*frame, "btnReview", "button_green", Tr("Rate"), {0, -130}, {300, 104});
    review->AddListener([this] { OnClickReview(); });
    AddCloseButton(*frame, [this] { OnClickClose(); });
}

void ReviewPopup::OnShow() {
    animator.Play("Popup - Review Open");
    SFXManager::Instance().PlayEffect("UI_COMMON_POPUP");
}

void ReviewPopup::OnClickReview() {
    LogEvent("Review_Ok");
    // A desktop has no review dialogue of its own: the store page is where players rate.
    if (!KelNative::Instance().ShowNativeReview()) Log::Error("Open store page : review");
    OnClickClose();
}

void ReviewPopup::OnClickClose() {
    // Ignores further taps once the closing has begun, so onClose is not run again by them.
    if (IsClosed() || animator.IsPlaying("Popup - Review Close")) return;
    // The owner is told before the animation starts, not after it ends.
    if (auto done = std::move(onClose)) done();
    PlayClose("Popup - Review Close");
}

}  // namespace pomerel

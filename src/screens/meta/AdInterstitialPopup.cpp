/*
 * Shows an interstitial ad that closes by its button or by itself after a countdown. Open takes
 * the callbacks and starts the countdown; both endings meet in Finish, which reports the closing,
 * while Remove takes the ad away without a report.
 */
#include "screens/meta/AdInterstitialPopup.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Tweens.h"
#include "foundation/Timeline.h"
#include "foundation/Translate.h"
#include "screens/meta/AdArt.h"
#include "screens/meta/KelAnimation.h"

namespace pomerel {

AdInterstitialPopup::AdInterstitialPopup() : KelPopup("AdInterstitialPopup") {
    Node* frame = BuildFrame(Tr("Pocket Garden"), {640, 980});
    AdArt::Tag(*frame);
    AdArt::Garden(*frame, {0, 130});
    auto* body = frame->Create<Label>("Body", Tr("Grow a tiny garden on your phone.\nFree to play!"), 36);
    body->size = {540, 120};
    body->position = {0, -170};
    body->bestFit = true;
    body->color = AdArt::kBodyText;
    auto* install = AddButton(*frame, "btnAdInstall", "button_green", Tr("Install"), {0, -330}, {320, 104});
    install->AddListener([this] { OnClickAdInstall(); });
    txtCountdown = frame->Create<Label>("txtCountdown", "", 30);
    txtCountdown->size = {500, 44};
    txtCountdown->position = {0, -440};
    txtCountdown->color = AdArt::kBodyText;
    AdArt::CloseButton(*frame)->AddListener([this] { OnClickAdClose(); });
}

void AdInterstitialPopup::Open(std::function<void()> closed, std::function<void()> clicked) {
    closed_ = std::move(closed);
    clicked_ = std::move(clicked);
    animator.Play("Popup Open");
    runner_.Start(coCountdown());
}

Task AdInterstitialPopup::coCountdown() {
    // With kSeconds at 3 it would show 3, 2 and 1 for a second each and then finish.
    for (int left = kSeconds; left > 0; --left) {
        txtCountdown->SetText(KelAnimation::Format(Tr("Closes in {0}"), left));
        co_await Wait(1.0);
    }
    Finish();  // the countdown ends here, so it is not stopped from inside itself
}

void AdInterstitialPopup::OnClickAdClose() {
    // Stopped first, so the countdown cannot run on after the player has closed the ad.
    runner_.StopAll();
    Finish();
}

void AdInterstitialPopup::Finish() {
    if (IsClosed()) return;
    // The callback is taken out before it is called, so it runs at most once even if it leads back
    // here. It runs while the popup is still open.
    if (auto closed = std::exchange(closed_, nullptr)) closed();
    Close();
}

void AdInterstitialPopup::OnClickAdInstall() {
    // The ad stays open and its countdown goes on after a tap, so each tap is reported.
    if (clicked_) clicked_();
}

void AdInterstitialPopup::Remove() {
    // Both callbacks are dropped before closing, so the owner hears nothing of this removal.
    closed_ = nullptr;
    clicked_ = nullptr;
    runner_.StopAll();
    Close();
}

}  // namespace pomerel

/*
 * Plays a pretend video for a given time and reports through three callbacks: reward earned, ad
 * closed, offer followed. Play stores the callbacks and starts coPlay, which runs the bar and the
 * countdown and hands out the reward at the end. The rewarded and closed callbacks are emptied
 * before they run, so each fires at most once per Play, while the click callback may fire
 * repeatedly.
 */
#include "screens/meta/AdVideoPopup.h"

#include <cmath>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Tweens.h"
#include "foundation/Timeline.h"
#include "foundation/Translate.h"
#include "screens/meta/AdArt.h"
#include "screens/meta/KelAnimation.h"

namespace pomerel {

AdVideoPopup::AdVideoPopup() : KelPopup("AdVideoPopup") {
    Node* frame = BuildFrame(Tr("Pocket Garden"), {640, 980});
    AdArt::Tag(*frame);
    screen = AdArt::Garden(*frame, {0, 130});
    auto* bar = frame->Create<Image>("Bar", "bar_back");
    bar->size = {480, 44};
    bar->position = {0, -110};
    bar->type = ImageType::Sliced;
    bar->SetBorder(22);
    progress = bar->Create<Image>("Progress", "bar_fill");
    progress->Stretch({-8, -8});
    progress->type = ImageType::Filled;
    progress->fillAmount = 0;
    txtCountdown = frame->Create<Label>("txtCountdown", "", 40);
    txtCountdown->size = {560, 60};
    txtCountdown->position = {0, -200};
    txtCountdown->color = AdArt::kBodyText;
    txtCountdown->bestFit = true;
    auto* install = AddButton(*frame, "btnAdInstall", "button_green", Tr("Install"), {0, -330}, {320, 104});
    install->AddListener([this] { OnClickAdInstall(); });
    AdArt::CloseButton(*frame)->AddListener([this] { OnClickAdClose(); });
}

void AdVideoPopup::Play(double seconds, std::function<void()> rewarded, std::function<void()> closed,
                        std::function<void()> clicked) {
    rewarded_ = std::move(rewarded);
    closed_ = std::move(closed);
    clicked_ = std::move(clicked);
    animator.Play("Popup Open");
    runner_.Start(coPlay(seconds));
}

Task AdVideoPopup::coPlay(double seconds) {
    Tweens::Fill(*progress, 1.0f, seconds)->SetEase(Ease::Linear);
    // The last wait takes up the fraction, so the waits add up to the bar's time: 2.5 s shows 3,
    // 2, 1 and waits 1, 1 and 0.5 s. With zero seconds the loop is skipped and the reward comes at
    // once.
    for (int left = static_cast<int>(std::ceil(seconds)); left > 0; --left) {
        txtCountdown->SetText(KelAnimation::Format(Tr("Reward in {0} s"), left));
        co_await Wait(std::min(1.0, seconds - (std::ceil(seconds) - left)));
    }
    finished_ = true;
    txtCountdown->SetText(Tr("Reward earned! Close the video to collect it."));
    if (auto rewarded = std::exchange(rewarded_, nullptr)) rewarded();
}

void AdVideoPopup::OnClickAdClose() {
    if (IsClosed()) return;
    // Stopping the coroutine first keeps the countdown from reaching its reward once the popup is
    // closing.
    runner_.StopAll();
    rewarded_ = nullptr;  // closed before its end: no reward
    if (auto closed = std::exchange(closed_, nullptr)) closed();
    Close();
}

void AdVideoPopup::OnClickAdInstall() {
    if (clicked_) clicked_();
}

void AdVideoPopup::Remove() {
    // Emptied before Close, so nothing more is reported for an ad that has been destroyed.
    rewarded_ = closed_ = clicked_ = nullptr;
    runner_.StopAll();
    Close();
}

}  // namespace pomerel

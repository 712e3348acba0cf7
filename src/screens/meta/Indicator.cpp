/*
 * Builds one tree of overlay nodes in the constructor and then shows parts of it: the loading and
 * network indicators by their active flag, the flash and the message by tweens. FadeScene starts a
 * coroutine on runner_ that covers the screen, loads the scene and uncovers it, with fading_ set
 * from its start until just before the callback. The nodes hang under the director's overlay
 * layer, so the destructor first stops the coroutine that uses them, then checks that the canvas
 * still exists before destroying it.
 */
#include "screens/meta/Indicator.h"

#include <chrono>

#include "engine/SceneDirector.h"
#include "engine/Tweens.h"
#include "foundation/Log.h"
#include "foundation/Random.h"
#include "foundation/ReducedMotion.h"
#include "foundation/Timeline.h"
#include "foundation/Translate.h"

namespace pomerel {
namespace {

// A ring of dots that turns for ever.
Node* MakeSpinner(Node& parent, std::string name, float size) {
    auto* spinner = parent.Create<Node>(std::move(name));
    spinner->size = {size, size};
    // Eight dots, 45 degrees apart, on a circle of 0.4 of the size: for size 120 the radius is 48
    // and each dot is 24 wide.
    for (int i = 0; i < 8; ++i) {
        auto* dot = spinner->Create<Image>("Dot");
        dot->size = {size / 5, size / 5};
        const float a = static_cast<float>(i) * 3.14159265f / 4;
        dot->position = {std::cos(a) * size * 0.4f, std::sin(a) * size * 0.4f};
        // Alpha rises from 60 on the first dot to 228 on the last; with equal dots the turning
        // would be hard to see.
        dot->color = Color::Bytes(255, 255, 255, 60 + i * 24);
    }
    auto turn = Tweens::Rotate(*spinner, -360, 1.0);
    turn->SetEase(Ease::Linear).SetLoops(-1);
    return spinner;
}

}  // namespace

Indicator::Indicator() {
    Node& overlay = SceneDirector::Instance().OverlayLayer();
    canvas = overlay.Create<Node>("Indicator");
    canvas->Stretch();
    canvasLife_ = canvas;

    imgWhite = canvas->Create<Image>("White");
    imgWhite->Stretch();
    imgWhite->color = Color::Clear();

    indicator = canvas->Create<Node>("Loading");
    indicator->Stretch();
    indicator->raycastTarget = true;  // nothing is pressed while the game waits
    imgBlack = indicator->Create<Image>("Black");
    imgBlack->Stretch();
    imgBlack->color = Color::Bytes(0, 0, 0, 50);
    MakeSpinner(*indicator, "Spinner", 120);
    indicator->active = false;

    networkIndicator = canvas->Create<Node>("Network");
    networkIndicator->anchorMin = networkIndicator->anchorMax = {1, 1};
    networkIndicator->position = {-60, -60};
    networkIndicator->size = {60, 60};
    MakeSpinner(*networkIndicator, "Spinner", 48);
    networkIndicator->active = false;

    objFade = canvas->Create<Node>("Fade");
    objFade->Stretch();
    // While the cover is up it takes the taps, so neither the old scene nor the new one is pressed
    // during the change.
    objFade->raycastTarget = true;
    auto* cover = objFade->Create<Image>("Cover");
    cover->Stretch();
    cover->color = Color::Bytes(92, 62, 168);
    imgTutorial = objFade->Create<Image>("Tutorial");
    imgTutorial->size = {520, 520};
    imgTutorial->preserveAspect = true;
    auto* loading = objFade->Create<Label>("Loading", Tr("Loading..."), 44);
    loading->size = {600, 80};
    loading->position = {0, -420};
    objFade->active = false;
    fadeAnimator_ = std::make_unique<Animator>(*objFade);
    animFade = fadeAnimator_.get();

    // The message on a dark pill, so it reads over light popups and the board alike.
    messageBack_ = canvas->Create<Image>("MessageBack", "cell");
    messageBack_->size = {680, 140};
    messageBack_->type = ImageType::Sliced;
    messageBack_->SetBorder(20);
    messageBack_->color = Color::Bytes(0x3A, 0x24, 0x66, 235);
    messageBack_->alpha = 0;
    txtMessage = canvas->Create<Label>("Message", "", 44);
    txtMessage->size = {640, 120};
    txtMessage->alpha = 0;
    txtMessage->wrap = true;
    txtMessage->bestFit = true;
    txtMessage->minFontSize = 34;
}

Indicator::~Indicator() {
    runner_.StopAll();
    fadeAnimator_.reset();
    if (Node* alive = canvasLife_.Get(); alive != nullptr && SceneDirector::HasInstance()) alive->DestroyImmediate();
}

void Indicator::Show(bool black) {
    indicator->active = true;
    // The parent node takes the taps, so input is blocked even when the dark backdrop is left out.
    imgBlack->active = black;
}

void Indicator::Hide() {
    indicator->active = false;
}
bool Indicator::IsActive() const {
    return indicator->active;
}
void Indicator::ShowNetwork() {
    networkIndicator->active = true;
}
void Indicator::HideNetwork() {
    networkIndicator->active = false;
}
bool Indicator::IsNetworkShown() const {
    return networkIndicator->active;
}

void Indicator::FadeScene(std::string sceneName, double delay, double /*fade*/,
                          std::function<void()> callback) {
    runner_.Start(coFadeScene(std::move(sceneName), delay, std::move(callback)));
}

Task Indicator::coFadeScene(std::string sceneName, double delay, std::function<void()> callback) {
    fading_ = true;
    if (!tutorials.empty()) {
        imgTutorial->sprite =
            tutorials[static_cast<size_t>(Random::Main().Range(0, static_cast<int>(tutorials.size())))];
    }
    // With `tutorials` empty nothing is assigned above, and a sprite that was never set hides the
    // picture.
    imgTutorial->active = !imgTutorial->sprite.empty();
    // Until the delay has passed the cover is inactive and the old scene stays in view, though
    // IsFading already returns true.
    co_await Wait(delay);
    if (hideBanner) hideBanner();
    objFade->active = true;
    animFade->Play("Fade Scene Close");
    // Gives the closing state 1.7 seconds to cover the screen before the load begins, so the swap
    // happens out of sight. A longer clip needs a longer wait here.
    co_await Wait(1.7);
    SceneDirector& director = SceneDirector::Instance();
    // The player waits for the loading on top of the fade's own times: it is logged, to be kept short.
    const auto loadStart = std::chrono::steady_clock::now();
    co_await director.coLoadScene(sceneName);
    const double loadMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - loadStart).count();
    Log::Error(Log::Text("Scene ", sceneName, " loaded behind the fade in ", static_cast<int>(loadMs), " ms"));
    animFade->Play("Fade Scene Open");
    co_await Wait(1.2);
    objFade->active = false;
    // Cleared before the callback runs, so a callback that starts another fade does not have the
    // new fade's flag reset here.
    fading_ = false;
    if (callback) callback();
}

void Indicator::ShowWhiteEffect(float value, double duration, double delay) {
    Tweens::Kill(*imgWhite);
    imgWhite->color = Color::Clear();
    auto seq = MakeSequence();
    // Ties the sequence to the image, so that the Kill above can find a flash still running when
    // the next one is asked for.
    seq->SetTarget(imgWhite);
    // Each half of the flash takes the full duration: a delay of 0.5 and a duration of 0.2 last
    // 0.9 seconds in all.
    seq->AppendInterval(delay);
    // A flash over the whole screen is the motion that troubles most: a fifth as bright when reduced.
    seq->Append(Tweens::ImageFade(*imgWhite, ReducedMotion::Scale(value), duration));
    seq->Append(Tweens::ImageFade(*imgWhite, 0, duration));
}

void Indicator::ShowMessage(std::string msg, double duration) {
    // A new message replaces the old one at once; without this the older tweens would go on moving
    // and fading the label.
    Tweens::Kill(*txtMessage);
    txtMessage->SetText(std::move(msg));
    txtMessage->color = Color::White();
    txtMessage->alpha = 1;
    txtMessage->position = {0, 0};
    Tweens::Move(*txtMessage, {0, -100}, duration)->SetEase(Ease::InBack);
    Tweens::Fade(*txtMessage, 0, duration)->SetEase(Ease::Linear);
    // The pill repeats the text's moves, eases and times so the two travel and fade together; a
    // change to one needs the same change in the other.
    Tweens::Kill(*messageBack_);
    messageBack_->alpha = 1;
    messageBack_->position = {0, 0};
    Tweens::Move(*messageBack_, {0, -100}, duration)->SetEase(Ease::InBack);
    Tweens::Fade(*messageBack_, 0, duration)->SetEase(Ease::Linear);
}

}  // namespace pomerel

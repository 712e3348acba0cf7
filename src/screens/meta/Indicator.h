#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Animator.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "foundation/KelSingleton.h"
#include "foundation/Task.h"
#include "foundation/TaskRunner.h"

namespace pomerel {

// The overlay above every scene: the loading indicator (optionally over a dark backdrop), the
// network indicator, the scene fade with a hint picture, a white flash and a floating message.
// It lives on the director's overlay layer, so scene changes never remove it.
class Indicator : public KelSingleton<Indicator> {
    friend class KelSingleton<Indicator>;

public:
    ~Indicator();

    void Show(bool black);
    void Hide();
    bool IsActive() const;
    void ShowNetwork();
    void HideNetwork();
    bool IsNetworkShown() const;

    // Covers the screen, loads the scene behind the cover, uncovers it and runs `callback`.  `fade`
    // is accepted for the callers' sake and not used.
    void FadeScene(std::string sceneName, double delay = 0, double fade = 1,
                   std::function<void()> callback = {});
    Task coFadeScene(std::string sceneName, double delay, std::function<void()> callback);
    bool IsFading() const { return fading_; }

    void ShowWhiteEffect(float value, double duration, double delay);
    void ShowMessage(std::string msg, double duration);

    // The hint pictures shown on the fade, one at random each time.
    std::vector<std::string> tutorials;
    // Hides the advertising banner during a fade (set by the ads service).
    std::function<void()> hideBanner;

    // The nodes, for screens and tests.
    Node* canvas;
    Node* indicator;
    Node* networkIndicator;
    Image* imgBlack;
    Image* imgWhite;
    Node* objFade;
    Image* imgTutorial;
    Label* txtMessage;
    Animator* animFade;

private:
    Indicator();
    std::unique_ptr<Animator> fadeAnimator_;
    WeakNode<Node> canvasLife_;  // the director's shut-down may have taken the canvas already
    Image* messageBack_;
    TaskRunner runner_;
    bool fading_ = false;
};

}  // namespace pomerel

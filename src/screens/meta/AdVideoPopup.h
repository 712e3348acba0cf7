#pragma once

#include <functional>

#include "foundation/TaskRunner.h"
#include "screens/meta/KelPopup.h"

namespace pomerel {

class Image;
class Label;

// The development ad network's rewarded video: it plays for some seconds with a countdown and a
// filling bar; at its end the reward is earned.  The close button (btnAdClose) works all along:
// closed early, the video earns nothing.
class AdVideoPopup : public KelPopup {
public:
    AdVideoPopup();
    std::string TypeName() const override { return "AdVideoPopup"; }
    void OnBackButtonPressed() override { OnClickAdClose(); }

    void Play(double seconds, std::function<void()> rewarded, std::function<void()> closed,
              std::function<void()> clicked);
    void OnClickAdClose();
    void OnClickAdInstall();
    void Remove();
    bool Finished() const { return finished_; }

    Label* txtCountdown = nullptr;
    Image* progress = nullptr;
    Node* screen = nullptr;  // the picture that plays

private:
    Task coPlay(double seconds);
    std::function<void()> rewarded_;
    std::function<void()> closed_;
    std::function<void()> clicked_;
    bool finished_ = false;
    TaskRunner runner_;
};

}  // namespace pomerel

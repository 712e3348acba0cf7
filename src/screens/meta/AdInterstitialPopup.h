#pragma once

#include <functional>

#include "foundation/TaskRunner.h"
#include "screens/meta/KelPopup.h"

namespace pomerel {

class Label;

// The development ad network's interstitial: a full-screen offer with a close button (btnAdClose)
// and its call to action (btnAdInstall).  It closes itself after kSeconds, so a script that did not
// ask for an ad is never held up by one.
class AdInterstitialPopup : public KelPopup {
public:
    static constexpr int kSeconds = 10;

    AdInterstitialPopup();
    std::string TypeName() const override { return "AdInterstitialPopup"; }
    void OnBackButtonPressed() override { OnClickAdClose(); }

    // What the network hears: the ad went away; the player followed the offer.
    void Open(std::function<void()> closed, std::function<void()> clicked);
    void OnClickAdClose();
    void OnClickAdInstall();
    // Takes the popup off the screen without telling anyone (the ad was destroyed).
    void Remove();

    Label* txtCountdown = nullptr;

private:
    Task coCountdown();
    void Finish();
    std::function<void()> closed_;
    std::function<void()> clicked_;
    TaskRunner runner_;
};

}  // namespace pomerel

#pragma once

#include <functional>

#include "foundation/EventChannel.h"
#include "screens/meta/KelPopup.h"

namespace pomerel {

class NativeAdElement;
class SettingSwitches;

// The game paused: the music, sound and vibration switches, the settings, and the ways out of the
// level (quitting to the map counts the level neither won nor lost; restarting plays it afresh).
class PausePopup : public KelPopup {
public:
    PausePopup();
    // Keeps the panel above an advertising banner of that many units.
    void SetBannerInset(float units);
    std::string TypeName() const override { return "PausePopup"; }
    void OnBackButtonPressed() override { OnClickClose(); }
    void OnClickSetting();
    void OnClickQuit();
    void OnClickRestart();
    void OnClickClose();
    void OnClickBuySpecialShop();

    std::function<void()> onClose;
    SettingSwitches* switches;
    NativeAdElement* nativeAdElement;

protected:
    void OnShow() override;

private:
    void Done();
    bool leaving_ = false;
    Subscription buy_;
};

}  // namespace pomerel

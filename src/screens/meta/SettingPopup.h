#pragma once

#include "screens/meta/KelPopup.h"

namespace pomerel {

class SettingSwitches;

// The settings: music, sounds and vibration.
class SettingPopup : public KelPopup {
public:
    SettingPopup();
    std::string TypeName() const override { return "SettingPopup"; }
    void OnBackButtonPressed() override { OnClickClose(); }
    void OnClickClose();

    SettingSwitches* switches;

protected:
    void OnShow() override;
};

}  // namespace pomerel

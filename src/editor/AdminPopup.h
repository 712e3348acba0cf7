#pragma once

#include "screens/meta/KelPopup.h"

namespace pomerel {

class Toggle;

// The administrators' popup, opened from the title: the ads switch (ads on brings the banner
// back), the level editor, and the reset that deletes every stored key and starts the game again at
// its splash.
class AdminPopup : public KelPopup {
public:
    AdminPopup();
    std::string TypeName() const override { return "AdminPopup"; }
    void OnBackButtonPressed() override { Close(); }

    void OnClickAds(bool adsOn);
    void OnClickEditor();
    void OnClickReset();

private:
    Toggle* ads_ = nullptr;
};

}  // namespace pomerel

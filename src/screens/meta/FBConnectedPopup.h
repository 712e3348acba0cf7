#pragma once

#include "screens/meta/KelPopup.h"

namespace pomerel {

// Tells the player the social login worked: progress now follows the account.
class FBConnectedPopup : public KelPopup {
public:
    FBConnectedPopup();
    void OnClickClose() { PlayClose("Popup - FB Connected Close"); }
    void OnBackButtonPressed() override { OnClickClose(); }
    std::string TypeName() const override { return "FBConnectedPopup"; }

protected:
    void OnShow() override;
};

}  // namespace pomerel

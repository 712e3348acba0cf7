#pragma once

#include "foundation/EventChannel.h"
#include "screens/meta/KelPopup.h"

namespace pomerel {

class NativeAdElement;

// Asks before leaving the game (the title's back key).  The back key only closes it.
class ExitPopup : public KelPopup {
public:
    ExitPopup();
    std::string TypeName() const override { return "ExitPopup"; }
    void OnBackButtonPressed() override { OnClickClose(); }
    void OnClickQuit();
    void OnClickClose();
    void OnClickBuySpecialShop();

    Label* txtUserCoin;
    NativeAdElement* nativeAdElement;

protected:
    void OnShow() override;

private:
    Subscription buy_;
};

}  // namespace pomerel

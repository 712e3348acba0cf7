#pragma once

#include "foundation/EventChannel.h"
#include "screens/meta/KelPopup.h"

namespace pomerel {

class CrossInterstitialElement;
class NativeAdElement;

// Asks before leaving the game (the title's back key), with a card of another of our games and the
// native-ad area.  The back key only closes it.
class ExitPopup : public KelPopup {
public:
    ExitPopup();
    std::string TypeName() const override { return "ExitPopup"; }
    void OnBackButtonPressed() override { OnClickClose(); }
    void OnClickQuit();
    void OnClickClose();
    void OnClickBuySpecialShop();

    Label* txtUserCoin;
    CrossInterstitialElement* crossInterstitial;
    NativeAdElement* nativeAdElement;

protected:
    void OnShow() override;

private:
    Subscription buy_;
};

}  // namespace pomerel

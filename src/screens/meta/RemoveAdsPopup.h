/*
 * Declares the ad-free purchase popup, whose buttons and back key share the same guarded handlers.
 */
#pragma once

#include <functional>

#include "screens/meta/KelPopup.h"

namespace pomerel {

// Removing the ads for good, for one purchase.
class RemoveAdsPopup : public KelPopup {
public:
    static constexpr const char* kProductId = "com.korvanta.pomerel.iap.adfree";

    RemoveAdsPopup();
    std::string TypeName() const override { return "RemoveAdsPopup"; }
    void OnBackButtonPressed() override { OnClickClose(); }
    void OnClickBuy();
    void OnClickClose();

    std::function<void()> onClose;
    Label* txtPrice;
    // True from the purchase request until the store's answer; buying and closing do nothing
    // meanwhile.
    bool isInProgress = false;

protected:
    void OnShow() override;
};

}  // namespace pomerel

#pragma once

#include <chrono>
#include <functional>

#include "foundation/TaskRunner.h"
#include "screens/meta/KelPopup.h"

namespace pomerel {

// One discounted bundle (3,000 coins and seven of each item) with the time left on its offer.
// Callers may start its purchase themselves right after opening it.
class SpecialOfferPopup : public KelPopup {
public:
    static constexpr const char* kProductId = "com.korvanta.pomerel.iap.special30";

    // Opens the offer under `parent` and starts its purchase a moment later (the native-ad buy
    // button of the win, pause and exit popups); onClose follows when it closes.
    static SpecialOfferPopup* OpenAndBuy(Node& parent, std::function<void(bool bought)> onClose);

    SpecialOfferPopup();
    std::string TypeName() const override { return "SpecialOfferPopup"; }
    void OnBackButtonPressed() override { OnClickClose(); }
    void OnClickBuy();
    void OnClickClose();

    std::function<void(bool bought)> onClose;
    Label* txtUserCoin;
    Label* txtTime;
    Label* txtPrice;
    Button* btnBuy;
    Button* btnClose;
    std::chrono::seconds offerTime{0};
    bool isInProgress = false;
    bool isBuy = false;

protected:
    void OnShow() override;

private:
    void OnBought(int coinsBefore);
    TaskRunner runner_;
};

}  // namespace pomerel

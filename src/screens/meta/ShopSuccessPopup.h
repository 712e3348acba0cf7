#pragma once

#include <functional>

#include "screens/meta/KelPopup.h"

namespace pomerel {

// "Thank you": the confirmation shown above a shop after a purchase went through.
class ShopSuccessPopup : public KelPopup {
public:
    ShopSuccessPopup();
    std::string TypeName() const override { return "ShopSuccessPopup"; }
    void OnBackButtonPressed() override { OnClickClose(); }
    void OnClickClose();

    std::function<void()> onClose;

protected:
    void OnShow() override;
};

}  // namespace pomerel

#pragma once

#include <functional>

#include "screens/meta/KelPopup.h"

namespace pomerel {

// Asks a player who has come far to rate the game.
class ReviewPopup : public KelPopup {
public:
    ReviewPopup();
    std::string TypeName() const override { return "ReviewPopup"; }
    void OnBackButtonPressed() override { OnClickClose(); }
    void OnClickReview();
    void OnClickClose();

    std::function<void()> onClose;

protected:
    void OnShow() override;
};

}  // namespace pomerel

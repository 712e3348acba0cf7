#pragma once

#include <functional>
#include <string>

#include "screens/meta/KelPopup.h"

namespace pomerel {

// The data-consent popup, in two layouts: asking for consent (a tick, then the confirm button,
// which waits for the tick), and confirming that the player withdraws it.  Closing without a
// choice changes nothing; the title asks again next time while consent is missing.
class GDPRPopup : public KelPopup {
public:
    enum class Layout { Accept, Withdraw };
    explicit GDPRPopup(Layout layout);

    void OnClickAccept();
    void OnClickAcceptOk();
    void OnClickClose();
    void OnClickWithdrawYes();
    void OnClickPrivacy();
    void OnBackButtonPressed() override { OnClickClose(); }
    std::string TypeName() const override { return "GDPRPopup"; }

    Layout layout() const { return layout_; }
    Button* btnAccept = nullptr;    // the consent tick (accept layout)
    Button* btnAcceptOk = nullptr;  // confirm; inactive until ticked
    bool ticked = false;

    // Opens the maker's privacy-policy page; the program sets it (unset, the wish is logged).
    static std::function<void()>& OpenPrivacyPolicy();

protected:
    void OnShow() override;

private:
    Layout layout_;
};

}  // namespace pomerel

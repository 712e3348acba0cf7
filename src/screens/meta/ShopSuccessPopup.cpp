/*
 * Shows a thank-you message and reports back when it is dismissed, by the OK button, the close
 * button or the back button alike.
 */
#include "screens/meta/ShopSuccessPopup.h"

#include "engine/Button.h"
#include "audio/SFXManager.h"
#include "foundation/Translate.h"

namespace pomerel {

ShopSuccessPopup::ShopSuccessPopup() : KelPopup("ShopSuccessPopup") {
    Node* frame = BuildFrame(Tr("Thank you!"), {560, 400});
    AddText(*frame, "txtMessage", Tr("Your purchase has been added."), {0, 20}, {480, 100});
    auto* ok = AddButton(*frame, "btnOk", "button_green", Tr("OK"), {0, -110}, {260, 96});
    ok->AddListener([this] { OnClickClose(); });
    AddCloseButton(*frame, [this] { OnClickClose(); });
}

void ShopSuccessPopup::OnShow() {
    animator.Play("Popup Open");
    SFXManager::Instance().PlayEffect("UI_COMMON_POPUP");
}

void ShopSuccessPopup::OnClickClose() {
    if (IsClosed()) return;
    // The callback moves to a local first, so it can run after Close without touching the popup's
    // members.
    auto done = std::move(onClose);
    Close();
    if (done) done();
}

}  // namespace pomerel

/*
 * Shows a short notice with one OK button. The button and the back key both go through
 * OnClickClose, which plays a closing state instead of closing the popup directly.
 */
#include "screens/meta/FBConnectedPopup.h"

#include "audio/SFXManager.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "foundation/Translate.h"

namespace pomerel {

FBConnectedPopup::FBConnectedPopup() : KelPopup("FBConnectedPopup") {
    Node* frame = BuildFrame(Tr("Connected!"), {560, 460});
    auto* text = frame->Create<Label>("Text", Tr("Your progress is saved to your account and follows you to every device."),
                                      34);
    text->size = {470, 160};
    text->position = {0, 30};
    text->color = Color::Bytes(90, 60, 110);
    // The sentence is far wider than the 470-unit box at size 34, so it has to break into lines.
    text->wrap = true;
    auto* ok = AddButton(*frame, "btnClose", "button_green", Tr("OK"), {0, -140}, {280, 96});
    ok->soundType = ButtonSoundType::Close;
    ok->AddListener([this] { OnClickClose(); });
}

void FBConnectedPopup::OnShow() {
    animator.Play("Popup - FB Connected Open");
    SFXManager::Instance().PlayEffect("UI_COMMON_POPUP");
}

}  // namespace pomerel

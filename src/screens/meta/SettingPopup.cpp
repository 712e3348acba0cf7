#include "screens/meta/SettingPopup.h"

#include "engine/Button.h"
#include "audio/SFXManager.h"
#include "foundation/Translate.h"
#include "screens/meta/SettingSwitches.h"

namespace pomerel {

SettingPopup::SettingPopup() : KelPopup("SettingPopup") {
    Node* frame = BuildFrame(Tr("Settings"), {600, 520});
    switches = frame->Create<SettingSwitches>();
    switches->position = {0, 40};
    auto* ok = AddButton(*frame, "btnOk", "button_green", Tr("OK"), {0, -150}, {260, 96});
    ok->AddListener([this] { OnClickClose(); });
    AddCloseButton(*frame, [this] { OnClickClose(); });
}

void SettingPopup::OnShow() {
    animator.Play("Popup - Setting Open");
    SFXManager::Instance().PlayEffect("UI_COMMON_POPUP");
}

void SettingPopup::OnClickClose() {
    if (IsClosed() || animator.IsPlaying("Popup - Setting Close")) return;
    PlayClose("Popup - Setting Close");
}

}  // namespace pomerel

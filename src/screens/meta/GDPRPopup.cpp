/*
 * Builds one of two consent dialogs from the layout given at construction and writes the player's
 * answer to GameData. In the accept layout the tick sets `ticked` and enables the confirm button,
 * and only that button stores consent. In the withdraw layout the one answer button stores the
 * refusal and opens the asking popup in its place. The close button and the back key leave the
 * stored value as it is.
 */
#include "screens/meta/GDPRPopup.h"

#include "audio/SFXManager.h"
#include "data/GameData.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "foundation/Translate.h"

namespace pomerel {

namespace {
constexpr Color kText = Color::Bytes(90, 60, 110);
}

// The static is made on the first call and returned by reference, so the program sets the opener
// through the same function that OnClickPrivacy reads.
std::function<void()>& GDPRPopup::OpenPrivacyPolicy() {
    static std::function<void()> open;
    return open;
}

GDPRPopup::GDPRPopup(Layout layout) : KelPopup("GDPRPopup"), layout_(layout) {
    const bool accept = layout == Layout::Accept;
    Node* frame = BuildFrame(accept ? Tr("Your data") : Tr("Withdraw consent"), {620, 760});
    auto* text = frame->Create<Label>(
        "Text",
        accept ? Tr("We use your data to keep your progress, show ads that suit you and make the game better. "
                    "Please agree to continue.")
               : Tr("Without your consent we no longer use your data for ads that suit you. Withdraw it?"),
        32);
    // The longer languages take six lines here: the box shrinks them before they reach the button.
    text->size = {520, 250};
    text->position = {0, 120};
    text->color = kText;
    text->wrap = true;
    text->bestFit = true;
    text->minFontSize = 26;
    auto* privacy = AddButton(*frame, "btnPrivacy", "button_blue", Tr("Privacy policy"), {0, -60}, {360, 80});
    privacy->AddListener([this] { OnClickPrivacy(); });
    // Only this branch sets btnAccept and btnAcceptOk; in the withdraw layout both stay null,
    // which is why OnClickAccept tests for it.
    if (accept) {
        btnAccept = AddButton(*frame, "btnAccept", "toggle_off", "", {-110, -160}, {104, 60});
        btnAccept->type = ImageType::Simple;
        btnAccept->AddListener([this] { OnClickAccept(); });
        auto* agree = frame->Create<Label>("AgreeText", Tr("I agree"), 34);
        agree->size = {220, 76};
        agree->position = {70, -160};
        agree->color = kText;
        btnAcceptOk = AddButton(*frame, "btnAcceptOk", "button_green", Tr("OK"), {0, -265}, {300, 96});
        btnAcceptOk->interactable = false;
        btnAcceptOk->AddListener([this] { OnClickAcceptOk(); });
    } else {
        auto* yes = AddButton(*frame, "btnWithdrawYes", "button_orange", Tr("Withdraw"), {0, -200}, {300, 96});
        yes->AddListener([this] { OnClickWithdrawYes(); });
    }
    auto* close = AddButton(*frame, "btnClose", "button_close", "", {280, 350}, {96, 96});
    close->type = ImageType::Simple;
    close->soundType = ButtonSoundType::Close;
    close->AddListener([this] { OnClickClose(); });
}

void GDPRPopup::OnShow() {
    animator.Play("Popup Open");
    SFXManager::Instance().PlayEffect("UI_COMMON_POPUP");
}

void GDPRPopup::OnClickAccept() {
    if (btnAccept == nullptr) return;
    // The tick goes one way: a second click sets the same values again.
    ticked = true;
    btnAccept->sprite = "toggle_on";
    btnAccept->color = Color::Bytes(146, 255, 0);
    btnAcceptOk->interactable = true;
}

void GDPRPopup::OnClickAcceptOk() {
    // Keeps the rule even when the handler is called directly, past the button's interactable
    // flag.
    if (!ticked) return;
    GameData::Instance().SetIsGDPRAccept(true);
    PlayClose("Popup Close");
}

void GDPRPopup::OnClickClose() {
    PlayClose("Popup Close");
}

void GDPRPopup::OnClickWithdrawYes() {
    GameData::Instance().SetIsGDPRAccept(false);
    // The asking layout opens above; this one goes once it is shown.
    if (Node* parent = Parent()) KelPopup::Create<GDPRPopup>("POPUP_GDPR_ACCEPT", *parent);
    // Closes at once, with no closing state. It takes only itself off the stack, so the popup just
    // opened stays the newest for the back key.
    Close();
}

void GDPRPopup::OnClickPrivacy() {
    if (auto& open = OpenPrivacyPolicy()) {
        open();
    } else {
        Log::Error("No privacy policy address");
    }
}

}  // namespace pomerel

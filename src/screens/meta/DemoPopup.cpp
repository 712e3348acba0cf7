/*
 * Builds one popup that holds a sample of the widgets, then sets the counter and the bar moving
 * when it is shown. The constructor leaves both at zero and keeps them in txtCoin and fill,
 * because OnShow animates them. The OK button, the cross and the back key all end in OnClickClose.
 */
#include "screens/meta/DemoPopup.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/SceneDirector.h"
#include "engine/TextField.h"
#include "engine/Toggle.h"
#include "engine/Tweens.h"
#include "foundation/Translate.h"
#include "screens/meta/KelAnimation.h"

namespace pomerel {

DemoPopup::DemoPopup() : KelPopup("DemoPopup") {
    Node* frame = BuildFrame("Pomerel", {620, 820});

    // The colour tags apply to the symbols alone; the numbers after them keep the label's own
    // colour set below.
    auto* hearts =
        frame->Create<Label>("Rich", "<color=#E8475F>♥</color> 5    <color=#F2B630>★</color> 3", 48);
    hearts->size = {520, 70};
    hearts->position = {0, 230};
    hearts->color = Color::Bytes(90, 60, 110);

    auto* scripts = frame->Create<Label>("Scripts", "ภาษาไทย · 日本語 · 한국어 · 中文", 34);
    scripts->size = {540, 60};
    scripts->position = {0, 160};
    scripts->color = Color::Bytes(90, 60, 110);
    scripts->bestFit = true;

    auto* coin = frame->Create<Image>("Coin", "coin");
    coin->size = {72, 72};
    coin->position = {-150, 80};
    txtCoin = frame->Create<Label>("txtCoin", "0", 52);
    txtCoin->size = {260, 72};
    txtCoin->position = {20, 80};
    txtCoin->align = TextAlign::Left;
    txtCoin->color = Color::Bytes(120, 60, 20);

    auto* bar = frame->Create<Image>("Bar", "bar_back");
    bar->size = {480, 44};
    bar->position = {0, 0};
    bar->type = ImageType::Sliced;
    bar->SetBorder(22);
    fill = bar->Create<Image>("Fill", "bar_fill");
    // The negative margins keep the fill inside the bar's back, so a rim stays visible around it.
    fill->Stretch({-8, -8});
    fill->type = ImageType::Filled;
    fill->fillAmount = 0;

    // The switch and the text field are here to be tried: no listener is attached, so what the
    // player sets changes nothing else.
    auto* sound = frame->Create<Toggle>("ToggleSound", "toggle_on", "toggle_off", true);
    sound->size = {120, 64};
    sound->position = {-170, -80};
    auto* soundText = frame->Create<Label>("SoundText", Tr("Sound"), 36);
    soundText->size = {240, 64};
    soundText->position = {20, -80};
    soundText->align = TextAlign::Left;
    soundText->color = Color::Bytes(90, 60, 110);

    auto* field = frame->Create<TextField>("FieldName", "field", 34);
    field->size = {480, 76};
    field->position = {0, -170};
    field->type = ImageType::Sliced;
    field->SetBorder(24);
    field->Placeholder()->SetText(Tr("Your name"));
    field->characterLimit = 16;

    auto* ok = AddButton(*frame, "btnOk", "button_green", Tr("OK"), {0, -300}, {300, 104});
    ok->AddListener([this] { OnClickClose(); });
    auto* close = AddButton(*frame, "btnClose", "button_close", "", {270, 370}, {96, 96});
    close->type = ImageType::Simple;
    close->soundType = ButtonSoundType::Close;
    close->AddListener([this] { OnClickClose(); });
}

void DemoPopup::OnShow() {
    animator.Play("Popup - Complete Open");
    KelAnimation::Instance().AnimateNumberUGUI(txtCoin, 0, 1250, 1.0, 0.3);
    // Starts after 0.3 s and runs for 1 s, so the bar comes to rest three quarters full at 1.3 s.
    Tweens::Fill(*fill, 0.75f, 1.0)->SetDelay(0.3).SetEase(Ease::OutCubic);
}

void DemoPopup::OnClickClose() {
    PlayClose("Popup - Complete Close");
}

}  // namespace pomerel

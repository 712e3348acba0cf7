/*
 * Builds the strip shown while the leftover moves fly off, and counts how often the player cuts it
 * short. Init must be given the level before showing, as it decides whether the skip button and
 * its hint appear. A tap stores the new count in SettingsStore and hands over to onSkip; nothing
 * here closes the strip.
 */
#include "screens/game/ShowTimePopup.h"

#include "audio/SFXManager.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "foundation/SettingsStore.h"
#include "foundation/Translate.h"

namespace pomerel {

namespace {
constexpr const char* kSkipCount = "SHOW_TIME_SKIP_COUNT";
}

ShowTimePopup::ShowTimePopup() : KelPopup("ShowTimePopup") {
    // A strip just above the action-item bar: the board and the moves counter stay in view.
    auto* frame = Child<Image>("Frame", "popup_frame");
    frame->anchorMin = frame->anchorMax = {0.5f, 0};
    frame->size = {680, 140};
    frame->position = {0, 250};
    frame->type = ImageType::Sliced;
    frame->SetBorder(60);
    frame->raycastTarget = true;
    auto* title = frame->Create<Label>("txtTitle", Tr("Show time!"), 42);
    title->size = {400, 54};
    title->position = {-110, 24};
    title->color = Color::Bytes(120, 60, 20);
    title->bestFit = true;
    title->minFontSize = 34;
    auto* info = AddText(*frame, "txtInfo", Tr("Moves left fly as rockets!"), {-110, -30}, {420, 44}, 30);
    info->wrap = false;
    info->minFontSize = 22;  // one line beside the button in every language
    btnSkip = AddButton(*frame, "btnSkip", "button_green", "", {210, 0}, {200, 96});
    auto* caption = btnSkip->Create<Label>("Caption", Tr("Skip"), 40);
    caption->size = {180, 50};
    caption->position = {0, 12};
    caption->bestFit = true;
    caption->minFontSize = 24;
    txtSkip = btnSkip->Create<Label>("txtSkip", Tr("tap to finish"), 22);
    txtSkip->size = {180, 28};
    txtSkip->position = {0, -26};
    txtSkip->bestFit = true;
    txtSkip->minFontSize = 18;
    btnSkip->AddListener([this] { OnClickSkip(); });
}

void ShowTimePopup::Init(int level) {
    btnSkip->active = level >= 6;
    // The stored count is 0 to 4 while the hint still shows. The fifth skip makes it 5, so the
    // next strip comes without it.
    txtSkip->active = SettingsStore::Current().GetInt(kSkipCount, 0) <= 4;
}

void ShowTimePopup::OnShow() {
    SFXManager::Instance().PlayEffect("UI_SHOW_TIME");
}

void ShowTimePopup::OnClickSkip() {
    // isShowing lets only the first tap through, so a quick second one neither counts twice nor
    // runs onSkip again.
    if (!isShowing) return;
    isShowing = false;
    SettingsStore& store = SettingsStore::Current();
    store.SetInt(kSkipCount, store.GetInt(kSkipCount, 0) + 1);
    LogEvent("SkipShowTime");
    if (onSkip) onSkip();
}

}  // namespace pomerel

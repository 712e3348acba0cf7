#include "screens/game/ActionItemPopup.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "foundation/Translate.h"
#include "screens/meta/PrefabPool.h"

namespace pomerel {

namespace {
struct Hint {
    UserItemType type;
    const char* templateName;
    const char* title;
    const char* text;
};
const Hint kHints[] = {
    {UserItemType::Hammer, "POPUP_ACTIOM_ITEM_HAMMER", TrMark("Hammer"), TrMark("Tap a piece to smash it.")},
    {UserItemType::Horizontal, "POPUP_ACTIOM_ITEM_HORIZONTAL", TrMark("Row clear"),
     TrMark("Tap a row to clear it.")},
    {UserItemType::Vertical, "POPUP_ACTIOM_ITEM_VERTICAL", TrMark("Column clear"),
     TrMark("Tap a column to clear it.")},
    {UserItemType::Shuffle, "POPUP_ACTIOM_ITEM_SHUFFLE", TrMark("Shuffle"),
     TrMark("Tap the board to shuffle it.")},
};
}  // namespace

void ActionItemPopup::RegisterTemplates() {
    for (const Hint& h : kHints) {
        const UserItemType type = h.type;
        PrefabPool::Instance().Register(h.templateName, [type] { return std::make_unique<ActionItemPopup>(type); });
    }
}

const char* ActionItemPopup::TemplateOf(UserItemType type) {
    for (const Hint& h : kHints)
        if (h.type == type) return h.templateName;
    return "";
}

ActionItemPopup::ActionItemPopup(UserItemType type) : KelPopup("ActionItemPopup") {
    const Hint* hint = nullptr;
    for (const Hint& h : kHints)
        if (h.type == type) hint = &h;
    // A strip just above the action-item bar, so the board and the item buttons stay in reach.
    auto* frame = Child<Image>("Frame", "popup_frame");
    frame->anchorMin = frame->anchorMax = {0.5f, 0};
    // Tall enough that the line of help keeps clear of the strip's bottom border.
    frame->size = {660, 140};
    frame->position = {0, 254};
    frame->type = ImageType::Sliced;
    frame->SetBorder(60);
    auto* title = frame->Create<Label>("txtTitle", hint ? Tr(hint->title) : "", 40);
    title->size = {600, 50};
    title->position = {0, 28};
    title->color = Color::Bytes(120, 60, 20);
    // One line that shrinks rather than wraps: two would run over the strip's bottom border.
    auto* info = AddText(*frame, "txtInfo", hint ? Tr(hint->text) : "", {0, -24}, {600, 44}, 32);
    info->wrap = false;
    info->minFontSize = 22;
}

}  // namespace pomerel

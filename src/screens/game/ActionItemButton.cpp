/*
 * Builds the button for one item type and shows its count and state. The constructor creates the
 * parts with glow and cover hidden, SetValue fills the badge from GameData, and SetState switches
 * glow, cover and tapping. The badge reads "0" until SetValue is first called, and it must be
 * called again after the count changes.
 */
#include "screens/game/ActionItemButton.h"

#include <string>

#include "data/GameData.h"
#include "engine/Tweens.h"

namespace pomerel {

namespace {
// Types without a case of their own get the shuffle icon; NameOf falls back in the same way, so a
// new type needs a case in both.
const char* IconOf(UserItemType type) {
    switch (type) {
        case UserItemType::Hammer:
            return "game/icon_hammer";
        case UserItemType::Horizontal:
            return "game/icon_horizontal";
        case UserItemType::Vertical:
            return "game/icon_vertical";
        default:
            return "game/icon_shuffle";
    }
}
const char* NameOf(UserItemType type) {
    switch (type) {
        case UserItemType::Hammer:
            return "btnItemHammer";
        case UserItemType::Horizontal:
            return "btnItemHorizontal";
        case UserItemType::Vertical:
            return "btnItemVertical";
        default:
            return "btnItemShuffle";
    }
}
}  // namespace

ActionItemButton::ActionItemButton(UserItemType type) : Node("ActionItem"), itemType(type) {
    size = {120, 120};
    activeEffect = Create<Image>("ActiveEffect", "game/glow");
    activeEffect->size = {170, 170};
    activeEffect->color = Color::Bytes(255, 236, 140);
    activeEffect->active = false;
    button = Create<Button>(NameOf(type), "game/btn_round");
    button->size = {116, 116};
    auto* icon = button->Create<Image>("Icon", IconOf(type));
    icon->size = {64, 64};
    icon->position = {0, 4};
    auto* badge = button->Create<Image>("Badge", "game/disc");
    badge->size = {44, 44};
    badge->position = {40, -38};
    badge->color = Color::Bytes(255, 90, 110);
    txtValue = badge->Create<Label>("txtValue", "0", 28);
    txtValue->Stretch();
    imgBlackCover = Create<Image>("BlackCover", "game/disc");
    imgBlackCover->size = {116, 116};
    imgBlackCover->color = Color::Bytes(0, 0, 20, 150);
    imgBlackCover->active = false;
}

void ActionItemButton::SetValue() {
    const int count = GameData::Instance().ItemCount(itemType);
    // A count of 3 shows "3"; zero or less shows "+".
    txtValue->SetText(count > 0 ? std::to_string(count) : "+");
}

void ActionItemButton::SetState(ItemButtonState state) {
    state_ = state;
    switch (state) {
        case ItemButtonState::Default:
            imgBlackCover->active = false;
            activeEffect->active = false;
            button->interactable = true;
            break;
        case ItemButtonState::Active:
            imgBlackCover->active = false;
            activeEffect->active = true;
            button->interactable = true;
            // Default only hides the glow and leaves its tween in place, so the earlier one is
            // removed here before another starts. Endless loops with linear easing keep the
            // turning even from one round to the next.
            Tweens::Kill(*activeEffect);
            Tweens::Rotate(*activeEffect, 360, 3)->SetLoops(-1).SetEase(Ease::Linear);
            break;
        case ItemButtonState::Inactive:
            imgBlackCover->active = true;
            button->interactable = false;
            break;
        // Only tapping is turned off; cover and glow keep the look of the state before.
        case ItemButtonState::Lock:
            button->interactable = false;
            break;
    }
}

}  // namespace pomerel

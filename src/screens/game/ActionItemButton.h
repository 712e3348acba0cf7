#pragma once

#include "engine/Button.h"
#include "engine/Label.h"
#include "foundation/Enums.h"

namespace pomerel {

// One of the four action-item buttons under the board (hammer, horizontal, vertical, shuffle): the
// item's icon, its stored count ("+" when none is left), a dimming cover while another item is armed
// and a highlight while its own is.
class ActionItemButton : public Node {
public:
    explicit ActionItemButton(UserItemType type);

    // Shows the stored count of the item.
    void SetValue();
    void SetState(ItemButtonState state);
    ItemButtonState State() const { return state_; }

    UserItemType itemType;
    Label* txtValue;
    Image* imgBlackCover;
    Button* button;
    Image* activeEffect;

private:
    ItemButtonState state_ = ItemButtonState::Default;
};

}  // namespace pomerel

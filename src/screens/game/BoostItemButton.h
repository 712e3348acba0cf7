#pragma once

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "foundation/Enums.h"

namespace pomerel {

// One booster of the start popup (rocket, bomb, rainbow): its stock, a check mark while chosen,
// and a plus when none is owned (a tap then opens its item shop; after buying it still has to be
// tapped to be chosen).  The button is BoostItemButton_BoostRocket and so on.
class BoostItemButton : public Node {
public:
    explicit BoostItemButton(UserItemType type);

    void OnClick();
    ItemButtonState State() const { return state_; }
    // Shows the stored count: the number, or the plus when none is owned.
    void Refresh();

    UserItemType itemType;
    Button* button;
    Image* selectedOutline;
    Image* objCheckMark;
    Image* objPlus;
    Label* txtValue;
    Label* txtPrice;
    Node* popupParent = nullptr;
    int itemCount = 0;

private:
    void SetState(ItemButtonState state);
    ItemButtonState state_ = ItemButtonState::Inactive;
};

}  // namespace pomerel

/*
 * Builds one booster tile and keeps it in step with the player's stock. A tap reaches OnClick,
 * which unselects the tile, opens a shop or selects it. SetState stores the new state, switches
 * the glow and the tick, then calls Refresh. Refresh reads the stock from GameData and chooses
 * between the number, the plus and the price, so it has to run after a change of state or stock.
 */
#include "screens/game/BoostItemButton.h"

#include "data/GameData.h"
#include "foundation/EnumNames.h"
#include "screens/game/GameArt.h"
#include "screens/game/ItemShopPopup.h"

namespace pomerel {

namespace {
// Types other than the bomb and the rainbow show the horizontal rocket, so a new booster needs its
// own case here.
ItemType PictureOf(UserItemType type) {
    switch (type) {
        case UserItemType::BoostBomb:
            return ItemType::Bomb;
        case UserItemType::BoostRainbow:
            return ItemType::Rainbow;
        default:
            return ItemType::RocketH;
    }
}
}  // namespace

BoostItemButton::BoostItemButton(UserItemType type) : Node("BoostItem"), itemType(type) {
    size = {150, 170};
    selectedOutline = Create<Image>("selectedOutline", "game/glow");
    selectedOutline->size = {190, 190};
    selectedOutline->position = {0, 10};
    selectedOutline->color = Color::Bytes(255, 236, 140);
    selectedOutline->active = false;
    button = Create<Button>("BoostItemButton_" + std::string(NameOf(type)), "game/btn_round");
    button->size = {130, 130};
    button->position = {0, 10};
    auto* icon = button->Create<Image>("Icon", GameArt::ItemSprite(PictureOf(type), 1));
    icon->size = {84, 84};
    icon->preserveAspect = true;
    auto* badge = button->Create<Image>("Badge", "game/disc");
    badge->size = {50, 50};
    badge->position = {44, -44};
    badge->color = Color::Bytes(255, 90, 110);
    txtValue = badge->Create<Label>("txtValue", "0", 30);
    txtValue->Stretch();
    objPlus = badge->Create<Image>("objPlus", "game/disc");
    objPlus->size = {50, 50};
    objPlus->color = Color::Bytes(91, 203, 75);
    objPlus->Create<Label>("Plus", "+", 40)->Stretch();
    objCheckMark = button->Create<Image>("objCheckMark", "game/tick");
    objCheckMark->size = {56, 56};
    objCheckMark->position = {44, -44};
    objCheckMark->color = Color::Bytes(91, 203, 75);
    objCheckMark->active = false;
    txtPrice = Create<Label>("txtPrice", "", 24);
    txtPrice->size = {150, 30};
    txtPrice->position = {0, -74};
    txtPrice->color = Color::Bytes(120, 60, 20);
    button->AddListener([this] { OnClick(); });
    // Comes last because it writes to the labels and the plus made above.
    Refresh();
}

void BoostItemButton::Refresh() {
    itemCount = GameData::Instance().ItemCount(itemType);
    const bool none = itemCount <= 0;
    // The tick sits where the badge does, at (44, -44), so the number gives way to it while the
    // tile is chosen.
    txtValue->active = !none && state_ != ItemButtonState::Active;
    objPlus->active = none;
    txtValue->SetNumber(itemCount);
    // With none owned, the price of one says what the plus leads to.
    txtPrice->SetText(none ? std::to_string(ItemShopPopup::PriceOf(itemType, 1)) : "");
}

void BoostItemButton::OnClick() {
    if (state_ == ItemButtonState::Lock) return;
    if (state_ == ItemButtonState::Active) {
        SetState(ItemButtonState::Inactive);
        return;
    }
    // The stock may have changed since the last look, so it is read again before deciding.
    Refresh();
    if (itemCount <= 0) {
        // None to choose: its shop opens, and a purchase there only refreshes the count.
        if (popupParent == nullptr) return;
        auto* shop = KelPopup::Create<ItemShopPopup>(ItemShopPopup::TemplateOf(itemType), *popupParent);
        if (!shop) return;
        // The shop hangs under popupParent, not under this button, so it may outlive it. The weak
        // handle makes a late purchase do nothing instead of calling a dead node.
        WeakNode<BoostItemButton> self(this);
        shop->onBuy = [self] {
            if (BoostItemButton* b = self.Get()) b->Refresh();
        };
        return;
    }
    SetState(ItemButtonState::Active);
}

void BoostItemButton::SetState(ItemButtonState state) {
    // Stored before Refresh, which reads it to decide whether the number shows.
    state_ = state;
    const bool on = state == ItemButtonState::Active;
    selectedOutline->active = on;
    objCheckMark->active = on;
    Refresh();
}

}  // namespace pomerel

/*
 * Sells one action item or booster for coins, driven by a single table that supplies the template
 * names, texts, icons and prices. Each table row is registered as its own template, and the popup
 * built from it looks its row up again by item type. A purchase either changes the player's stock
 * and coins and closes the popup, or opens the coin shop on top and leaves this one waiting.
 */
#include "screens/game/ItemShopPopup.h"

#include "audio/SFXManager.h"
#include "data/GameData.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "foundation/Translate.h"
#include "screens/game/GameArt.h"
#include "screens/meta/PrefabPool.h"
#include "screens/meta/ShopPopup.h"

namespace pomerel {

namespace {
struct Entry {
    UserItemType type;
    const char* templateName;
    const char* title;
    const char* what;
    const char* icon;
    int one, three;
};
// Titles and descriptions are only marked for translation here and go through Tr when a popup is
// built. In each row three pieces cost as much as two single ones, for example 100 and 200 for the
// hammer.
const Entry kEntries[] = {
    {UserItemType::Hammer, "POPUP_SHOP_ACTIOM_ITEM_HAMMER", TrMark("Hammer"), TrMark("Smashes one piece."),
     "game/icon_hammer", 100, 200},
    {UserItemType::Horizontal, "POPUP_SHOP_ACTIOM_ITEM_HORIZONTAL", TrMark("Row clear"),
     TrMark("Clears a whole row."), "game/icon_horizontal", 200, 400},
    {UserItemType::Vertical, "POPUP_SHOP_ACTIOM_ITEM_VERTICAL", TrMark("Column clear"),
     TrMark("Clears a whole column."), "game/icon_vertical", 200, 400},
    {UserItemType::Shuffle, "POPUP_SHOP_ACTIOM_ITEM_SHUFFLE", TrMark("Shuffle"), TrMark("Mixes the board up."),
     "game/icon_shuffle", 50, 100},
    {UserItemType::BoostRocket, "POPUP_BOOST_ITEM_ROCKET", TrMark("Rocket"),
     TrMark("Starts the level with a rocket."), "item_rocket_h", 50, 100},
    {UserItemType::BoostBomb, "POPUP_BOOST_ITEM_BOMB", TrMark("Bomb"), TrMark("Starts the level with a bomb."),
     "item_bomb", 100, 200},
    {UserItemType::BoostRainbow, "POPUP_BOOST_ITEM_RAINBOW", TrMark("Rainbow"),
     TrMark("Starts the level with a rainbow."), "rainbow_1", 150, 300},
};
const Entry* EntryOf(UserItemType type) {
    for (const Entry& e : kEntries)
        if (e.type == type) return &e;
    return nullptr;
}
}  // namespace

int ItemShopPopup::PriceOf(UserItemType type, int pieces) {
    const Entry* e = EntryOf(type);
    if (!e) return 0;
    // Quantities other than 1 and 3 price at 0, which Buy refuses.
    return pieces == 3 ? e->three : pieces == 1 ? e->one : 0;
}

const char* ItemShopPopup::TemplateOf(UserItemType type) {
    const Entry* e = EntryOf(type);
    return e ? e->templateName : "";
}

void ItemShopPopup::RegisterTemplates() {
    for (const Entry& e : kEntries) {
        // Copied so that the factory, which runs long after this loop, holds the type itself.
        const UserItemType type = e.type;
        PrefabPool::Instance().Register(e.templateName, [type] { return std::make_unique<ItemShopPopup>(type); });
    }
}

ItemShopPopup::ItemShopPopup(UserItemType type) : KelPopup("ItemShopPopup"), itemType(type) {
    // A type without a row still builds a popup, with empty texts and prices of 0.
    const Entry* e = EntryOf(type);
    Node* frame = BuildFrame(e ? Tr(e->title) : "", {600, 700});
    auto* icon = frame->Create<Image>("Icon", e ? e->icon : "");
    icon->size = {130, 130};
    icon->position = {0, 170};
    icon->preserveAspect = true;
    AddText(*frame, "txtInfo", e ? Tr(e->what) : "", {0, 50}, {500, 70});
    txtUserCoin = AddCoinCounter(*frame, {30, -20}, 38);
    auto* buy1 = AddButton(*frame, "btnBuy1", "button_green",
                           "x1   " + std::to_string(PriceOf(type, 1)) + " " + Tr("coins"), {-135, -170}, {250, 100});
    buy1->AddListener([this] { OnClickBuy1(); });
    auto* buy3 = AddButton(*frame, "btnBuy3", "button_orange",
                           "x3   " + std::to_string(PriceOf(type, 3)) + " " + Tr("coins"), {135, -170}, {250, 100});
    buy3->AddListener([this] { OnClickBuy3(); });
    AddCloseButton(*frame, [this] { OnClickClose(); });
}

void ItemShopPopup::OnShow() {
    animator.Play("Popup Open");
    SFXManager::Instance().PlayEffect("UI_COMMON_POPUP");
}

void ItemShopPopup::Buy(int pieces) {
    // Taps during the closing animation are ignored, so a quick second tap cannot buy again.
    if (IsClosed() || animator.IsPlaying("Popup Close")) return;
    GameData& data = GameData::Instance();
    const int price = PriceOf(itemType, pieces);
    if (price <= 0) return;
    // Having exactly the price is enough: with 150 coins one rainbow can be bought, while three at
    // 300 lead to the coin shop.
    if (data.Coin() < price) {
        // Not enough coins: the coin shop, and this shop stays for when the player comes back.
        auto* shop = KelPopup::Create<ShopPopup>("POPUP_SHOP", *Parent());
        if (!shop) return;
        // The coin shop may outlive this popup, so its callback holds a weak reference and
        // refreshes the coin counter only if the popup still exists.
        WeakNode<ItemShopPopup> self(this);
        shop->onClose = [self](bool) {
            if (ItemShopPopup* p = self.Get()) p->txtUserCoin->SetNumber(GameData::Instance().Coin());
        };
        return;
    }
    // Stock and coins are both written before onBuy runs, so the callback sees the finished
    // purchase.
    data.SetItemCount(itemType, data.ItemCount(itemType) + pieces);
    data.SetCoin(data.Coin() - price);
    // Moved into a local, the callable stays alive while it runs even if it replaces onBuy.
    if (auto bought = std::move(onBuy)) bought();
    PlayClose("Popup Close");
}

void ItemShopPopup::OnClickClose() {
    if (IsClosed() || animator.IsPlaying("Popup Close")) return;
    // Closing without buying drops the callback, so it never runs for a cancelled purchase.
    onBuy = nullptr;
    PlayClose("Popup Close");
}

}  // namespace pomerel

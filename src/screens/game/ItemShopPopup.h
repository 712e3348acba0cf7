#pragma once

#include <functional>
#include <string>

#include "foundation/Enums.h"
#include "screens/meta/KelPopup.h"

namespace pomerel {

// The small coin shop of one action item or booster: one piece or three for coins.  Too few coins
// open the coin shop instead; a purchase adds the pieces, takes the coins, runs onBuy and closes.
class ItemShopPopup : public KelPopup {
public:
    explicit ItemShopPopup(UserItemType type);
    // The coins one piece (pieces 1) or three (pieces 3) cost; 0 for anything not sold here.
    static int PriceOf(UserItemType type, int pieces);
    // The template of each item's shop (POPUP_BOOST_ITEM_ROCKET, POPUP_SHOP_ACTIOM_ITEM_HAMMER, ...).
    static const char* TemplateOf(UserItemType type);
    static void RegisterTemplates();

    std::string TypeName() const override { return "ItemShopPopup"; }
    void OnBackButtonPressed() override { OnClickClose(); }
    void OnClickBuy1() { Buy(1); }
    void OnClickBuy3() { Buy(3); }
    void OnClickClose();

    UserItemType itemType;
    std::function<void()> onBuy;
    Label* txtUserCoin;

protected:
    void OnShow() override;

private:
    void Buy(int pieces);
};

}  // namespace pomerel

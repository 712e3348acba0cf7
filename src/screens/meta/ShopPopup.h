#pragma once

#include <functional>
#include <string>
#include <vector>

#include "screens/meta/KelPopup.h"

namespace pomerel {

// The coin shop: coin packs, item bundles (the first is the one-time beginner's bundle), removing
// ads, restoring purchases and ten coins for a video.  The store grants a purchase itself; the shop
// shows the result and counts the coins up.  onClose(true) when anything was bought or won here.
// The shop covers the banner: the banner goes while it is open and comes back when it closes.
// While the special offer runs and the player has not bought it, the shop opens it over itself now
// and then (the remote SHOP_SPECIAL_OFFER_RATE, in percent, drawn from the game's random source).
class ShopPopup : public KelPopup {
public:
    struct Product {
        const char* handler;    // "Bundle2": the button is btnBundle2, its panel rtBundle2
        const char* constant;   // "IAP_BUNDLE_2": the panel's name in the remote shop order
        const char* productId;
        int coins;
        int items;              // of each of the seven
    };
    static const std::vector<Product>& Products();

    ShopPopup();
    std::string TypeName() const override { return "ShopPopup"; }
    void OnBackButtonPressed() override { OnClickClose(); }
    // Buys the product whose handler name is `handler` ("Coin2", "AdsFree", ...).
    void Buy(const std::string& handler);
    void OnPurchasePerformed(bool isSuccess, const std::string& productId);
    void OnClickRewardAds();
    void OnClickRestore();
    void OnClickClose();
    void Close() override;

    std::function<void(bool bought)> onClose;
    bool isInProgress = false;
    bool isBuy = false;
    bool isBannerShow = false;  // the banner was wanted when the shop opened
    Label* txtUserCoin;
    Node* objAdsFree;
    Button* objRestore;
    Node* objBeginnerBundle;
    Node* objRewardAds;
    Node* list;

protected:
    void OnShow() override;

private:
    void MaybeOpenSpecialOffer();
    void CountCoinsUp(int from);
    int shownCoins_ = 0;
};

}  // namespace pomerel

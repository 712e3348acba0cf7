#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/EventChannel.h"
#include "foundation/KelSingleton.h"
#include "platform/StoreService.h"

namespace pomerel {

// The game's purchases through the app store: the catalogue of products, connecting once at start,
// buying one product, restoring earlier purchases, and the store's localised prices.
//
// Every purchase the store delivers is granted here, exactly once, before anyone hears of it: the
// coins, items and marks, the diff counters, the product's purchase counter and the purchase's
// transaction id are written in one change, and only then is the store told the purchase is
// complete.  A purchase delivered again (after a restart, or by a restore) whose transaction id is
// already stored is completed without a second grant; one never stored is granted, also when no
// purchase was asked for in this run (the player paid).  Each granted receipt is then shown to the
// game server, which checks the store's signature and that it was never used before.
class StoreManager : public KelSingleton<StoreManager> {
public:
    enum class Mode { NotSet = 0, Purchase = 1, Restore = 2 };
    enum class Effect { None, BeginnersBundle, AdsFree };

    // What a product grants; the single definition of every product.
    struct Product {
        std::string_view productId;
        bool consumable;
        int coins;
        int items;  // of each of the seven item stocks
        Effect effect;
    };
    static const std::vector<Product>& Catalogue();
    static const Product* Find(std::string_view productId);
    // The consumables in the order the start-up registers them (the shop's order).
    static std::vector<std::string> ConsumablesInShopOrder();

    // A purchase's revenue, raised once per bought purchase (never for a restore).  The analytics
    // log subscribes.
    struct Revenue {
        std::string transactionId;
        std::string productId;
        double price = 0;
        std::string priceText;
        std::string currency;
    };
    static inline EventChannel<const Revenue&> OnRevenue;
    // Raised once per granted purchase with its product id (the shop's "Purchased" event).
    static inline EventChannel<const std::string&> OnPurchaseGranted;

    // Connects to the store once; does nothing once connected.  `onInit` hears the outcome.
    void SetupIap(std::vector<std::string> consumable, std::vector<std::string> nonConsumable,
                  std::function<void(bool)> onInit);
    // The start-up's connection: every consumable in the shop's order and the ad-free product.
    void SetupForGame();
    // Buys one product; done(success, productId) follows on the main thread, after the grant.
    void PerformIAP(const std::string& productId, std::function<void(bool, const std::string&)> done);
    // Restores earlier purchases (the shop's restore button); done(success).
    void RestoreIAP(std::function<void(bool)> done);
    // Whether the store holds a purchase of the product: done(true, productId) or done(false, "").
    void SimpleRestoreIAP(const std::string& productId, std::function<void(bool, const std::string&)> done);
    // The store's price text of the product, empty while not connected or for an unknown product.
    std::string GetLocalizedPrice(const std::string& productId) const;

    bool IsInit() const { return isInit; }
    Mode PerformMode() const { return performMode; }

    // The stored mark of a granted purchase.
    static std::string GrantKey(const std::string& transactionId) { return "IAP_GRANTED_" + transactionId; }
    static constexpr const char* kVerifyPath = "/Store/verify_receipt";

private:
    friend class KelSingleton<StoreManager>;
    StoreManager() = default;

    StoreService::Listener MakeListener();
    void OnConnected(bool ready, const std::string& reason);
    void OnPurchased(const StoreService::Purchase& purchase);
    void OnPurchaseFailed(const std::string& productId, const std::string& reason);
    // Grants the purchase once; false when it was granted before (or could not be written).
    bool Grant(const StoreService::Purchase& purchase);
    void ReportRevenue(const StoreService::Purchase& purchase);
    void SendReceipt(const StoreService::Purchase& purchase);
    void EndFlow(bool success, const std::string& productId);

    Mode performMode = Mode::NotSet;
    bool isInit = false;
    std::function<void(bool, const std::string&)> onFinish;
    std::function<void(bool)> onInitCallback;
    std::vector<std::string> _consumable, _nonConsumable;
    std::optional<StoreService::Purchase> purchasedProduct;
};

}  // namespace pomerel

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pomerel {

// The platform's app store as the game needs it: connect with the product list (and learn the
// localised prices), buy one product, restore earlier purchases, and complete a purchase once it is
// granted.  A purchase that was never completed is delivered again at the next connection, as a
// real store does.  Notifications arrive on the main thread through the listener given to Connect.
// Until the game installs its store, one that cannot connect answers.
class StoreService {
public:
    struct Product {
        std::string productId;
        std::string title;  // the store's listing name
        bool consumable = true;
        std::string priceText;  // localised, e.g. "$2.99" or "2,99 €"
        double priceValue = 0;  // the price as a number, for the revenue report
        std::string currency;   // ISO code, e.g. "USD"
    };
    // A purchase the store has taken the money for: its unique transaction and the signed receipt.
    struct Purchase {
        std::string transactionId;
        std::string productId;
        std::string receipt;
    };
    struct Listener {
        // The store is ready (true) or could not be reached (false, with the reason's name).
        std::function<void(bool ready, const std::string& reason)> onConnected;
        std::function<void(const Purchase&)> onPurchased;
        std::function<void(const std::string& productId, const std::string& reason)> onPurchaseFailed;
    };

    virtual ~StoreService() = default;

    virtual void Connect(const std::vector<std::string>& consumable, const std::vector<std::string>& nonConsumable,
                         Listener listener) = 0;
    virtual bool IsConnected() const = 0;
    // The product as the store sells it; nullptr while not connected or for a product it does not sell.
    virtual const Product* FindProduct(const std::string& productId) const = 0;
    // Starts the purchase dialogue; the outcome arrives as onPurchased or onPurchaseFailed.
    virtual void Buy(const std::string& productId) = 0;
    // Restored purchases arrive as onPurchased; done(false, reason) when restoring failed, done(true)
    // after the last one.
    virtual void Restore(std::function<void(bool ok, const std::string& reason)> done) = 0;
    // Whether the store holds a purchase of this non-consumable product for the player.
    virtual bool HasPurchaseRecord(const std::string& productId) const = 0;
    // The game has granted the purchase: the store stops delivering it.
    virtual void FinishPurchase(const Purchase& purchase) = 0;

    static StoreService& Current();
    // Installs the store the game uses from now on; nullptr goes back to the one that cannot connect.
    static void Install(std::shared_ptr<StoreService> service);
};

}  // namespace pomerel

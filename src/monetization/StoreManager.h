#pragma once

#include <functional>
#include <string>

#include "foundation/KelSingleton.h"

namespace pomerel {

// The game's purchases through the app store: the catalogue of products, buying one, restoring
// earlier purchases, and the store's localised prices.  A completed purchase is granted here,
// once, before the screen that asked hears of it.  Until a store is installed nothing can be
// bought: a purchase answers false and prices are empty.
class StoreManager : public KelSingleton<StoreManager> {
public:
    // Buys one product; done(success, productId) follows on the main thread, after the grant.
    void PerformIAP(const std::string& productId, std::function<void(bool, const std::string&)> done);
    // Restores earlier purchases (the shop's restore button); done(success).
    void RestoreIAP(std::function<void(bool)> done);
    // The store's price text of the product, empty while not connected or for an unknown product.
    std::string GetLocalizedPrice(const std::string& productId) const;
};

}  // namespace pomerel

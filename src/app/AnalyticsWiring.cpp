/*
 * Connects the channels of scenes, popups, store and ads to the Analytics singleton. The
 * constructor does all the wiring and keeps the subscriptions in the object. The handlers capture
 * nothing and look the singleton up when an event arrives.
 */
#include "app/AnalyticsWiring.h"

#include <cstdio>
#include <string>

#include "engine/SceneDirector.h"
#include "monetization/AdsManager.h"
#include "monetization/StoreManager.h"
#include "net/Analytics.h"
#include "screens/meta/KelPopup.h"

namespace pomerel {

AnalyticsWiring::AnalyticsWiring() {
    subscriptions_.push_back(SceneDirector::OnSceneLoaded.Subscribe(
        [](std::string_view scene) { Analytics::Instance().LogScreen(std::string(scene)); }));
    subscriptions_.push_back(KelPopup::OnShowPopup.Subscribe([](std::string_view type) {
        const std::string name = "ShowPopup_" + std::string(type);
        Analytics::Instance().LogEvent(name);
        Analytics::Instance().LogCategoryEvent(name, name, name, 1);
    }));
    // The store's revenue, to the transaction report and the attribution service.
    subscriptions_.push_back(StoreManager::OnRevenue.Subscribe([](const StoreManager::Revenue& revenue) {
        // The product id fills the first two fields of the record, and the price goes in as a
        // number, unlike the text built below.
        Analytics::Instance().LogTransaction({revenue.productId, revenue.productId, revenue.price, revenue.currency});
        char price[32];
        // Two decimals are written, so 0.5 becomes "0.50"; snprintf cuts a longer text to fit the
        // buffer.
        std::snprintf(price, sizeof price, "%.2f", revenue.price);
        Analytics::Instance().LogAttribution("af_purchase", {{"af_content_id", revenue.productId},
                                                             {"af_currency", revenue.currency},
                                                             {"af_quantity", "1"},
                                                             {"af_revenue", price}});
    }));
    // A grant has its own channel and carries just the product id, so no price is recorded here.
    subscriptions_.push_back(StoreManager::OnPurchaseGranted.Subscribe([](const std::string& productId) {
        Analytics::Instance().LogCategoryEvent("Shop", "Purchased " + productId, "1", 1);
    }));
    // The event name is passed on as raised, so the ads' side chooses it.
    subscriptions_.push_back(AdsManager::OnAttributionEvent.Subscribe([](std::string_view name, std::string_view type) {
        Analytics::Instance().LogAttribution(std::string(name), {{"af_adrev_ad_type", std::string(type)}});
    }));
}

}  // namespace pomerel

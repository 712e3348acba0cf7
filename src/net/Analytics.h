#pragma once

#include <string>

#include "foundation/EventChannel.h"
#include "foundation/KelSingleton.h"
#include "platform/AnalyticsService.h"

namespace pomerel {

// The game's one door to the analytics and attribution services: every screen and service that
// reports something calls it, and it hands the record to the installed service
// (AnalyticsService::Current()) only while the player consents to data processing
// (GameData::IsGDPRAccept).  A withdrawal reaches the service at once, so nothing waiting is sent.
//
//     Analytics::Instance().LogEvent("Reward_ExtraMove");
//     Analytics::Instance().LogEvent("af_ad_view", {{"af_adrev_ad_type", "Reward"}});  // or LogAttribution
//     Analytics::Instance().LogTransaction({id, id, 0.99, "EUR"});
class Analytics : public KelSingleton<Analytics> {
public:
    struct Transaction {
        std::string id;  // the store's product id, also the affiliation
        std::string affiliation;
        double revenue = 0;    // the localised price as a number
        std::string currency;  // ISO code
    };

    // At start, once the service is installed: passes on the consent and sets the launch's user
    // properties ("LaunchCount", "Level", "Language", "Locale"; "FirstOpenDate" on the first start).
    void Start(bool firstOpen);

    void LogEvent(const std::string& name, const AnalyticsParams& params = {});
    void SetUserProperty(const std::string& name, const std::string& value);
    void LogScreen(const std::string& screen);
    void LogTransaction(const Transaction& transaction);
    // The second service's form: category, action, label and value.
    void LogCategoryEvent(const std::string& category, const std::string& action, const std::string& label,
                          long long value);
    // An attribution event ("af_purchase", "af_ad_view", …) with its "af_" values.
    void LogAttribution(const std::string& name, const AnalyticsParams& values = {});

    // The standard events of the analytics service.
    void LogLevelStart(int level);
    void LogLevelEnd(int level, bool success);
    void LogLevelUp(int level);
    // A booster, action item or other good spent; `level` is the level it was spent on (0: none).
    void LogSpendVirtualCurrency(const std::string& currency, long long value, int level);

private:
    friend class KelSingleton<Analytics>;
    Analytics();

    void Record(AnalyticsService::Kind kind, const std::string& name, const AnalyticsParams& params);

    Subscription consent_;
};

}  // namespace pomerel

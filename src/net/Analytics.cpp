/*
 * Turns each report into a kind, a name and parameters and passes it to the installed service
 * through one private funnel, the only place where consent is checked. The constructor subscribes
 * to later consent changes, while the start call pushes the state already stored, so between them
 * the service knows the current consent. The level and spending helpers build on the plain event
 * call.
 */
#include "net/Analytics.h"

#include <ctime>

#include "data/GameData.h"
#include "data/SettingKeys.h"
#include "device/KelNative.h"
#include "foundation/SettingsStore.h"
#include "net/SyncManager.h"

namespace pomerel {

Analytics::Analytics() {
    GameData::Instance();  // older than this door, so it outlives it
    // The handler looks the service up when it runs, so it reaches whichever one is installed at
    // that moment.
    consent_ = GameData::OnGDPRAcceptChanged.Subscribe(
        [](bool accepted) { AnalyticsService::Current().SetCollectionEnabled(accepted); });
}

void Analytics::Start(bool firstOpen) {
    // The subscription hears only changes, so the stored consent is passed on here, ahead of the
    // first properties.
    AnalyticsService::Current().SetCollectionEnabled(GameData::Instance().IsGDPRAccept());
    auto& store = SettingsStore::Current();
    SetUserProperty("LaunchCount", std::to_string(store.GetInt(SettingKeys::KEY_LAUNCH_COUNT, 0)));
    SetUserProperty("Level", std::to_string(GameData::Instance().Level()));
    SetUserProperty("Language", SyncManager::Instance().client.language);
    SetUserProperty("Locale", KelNative::Instance().UserLocaleCountryCode());
    if (firstOpen) {
        const std::time_t now = std::time(nullptr);
        std::tm parts{};
        // The date is taken in UTC: a first start at 00:30 on 2 March, two hours ahead of UTC, is
        // recorded as the 1st.
        gmtime_r(&now, &parts);
        char date[16];
        std::strftime(date, sizeof date, "%Y%m%d", &parts);
        SetUserProperty("FirstOpenDate", date);
    }
}

void Analytics::Record(AnalyticsService::Kind kind, const std::string& name, const AnalyticsParams& params) {
    // Without consent the record is dropped, not kept for later. Properties refused during the
    // start call are therefore not sent when consent comes later, unless that call runs again.
    if (!GameData::Instance().IsGDPRAccept()) return;
    AnalyticsService::Current().Record(kind, name, params);
}

void Analytics::LogEvent(const std::string& name, const AnalyticsParams& params) {
    Record(AnalyticsService::Kind::Event, name, params);
}

void Analytics::SetUserProperty(const std::string& name, const std::string& value) {
    Record(AnalyticsService::Kind::Property, name, {{"value", value}});
}

void Analytics::LogScreen(const std::string& screen) {
    Record(AnalyticsService::Kind::Screen, screen, {});
}

void Analytics::LogTransaction(const Transaction& t) {
    Record(AnalyticsService::Kind::Transaction, t.id,
           {{"transaction_id", t.id},
            {"affiliation", t.affiliation},
            {"revenue", t.revenue},
            {"tax", 0.0},
            {"shipping", 0.0},
            {"currency", t.currency}});
}

void Analytics::LogCategoryEvent(const std::string& category, const std::string& action,
                                 const std::string& label, long long value) {
    Record(AnalyticsService::Kind::Category, category,
           {{"action", action}, {"label", label}, {"value", value}});
}

void Analytics::LogAttribution(const std::string& name, const AnalyticsParams& values) {
    Record(AnalyticsService::Kind::Attribution, name, values);
}

void Analytics::LogLevelStart(int level) {
    LogEvent("level_start", {{"level_name", std::to_string(level)}});
}

void Analytics::LogLevelEnd(int level, bool success) {
    LogEvent("level_end", {{"level_name", std::to_string(level)}, {"success", success ? "true" : "false"}});
}

void Analytics::LogLevelUp(int level) {
    LogEvent("level_up", {{"level", static_cast<long long>(level)}});
}

void Analytics::LogSpendVirtualCurrency(const std::string& currency, long long value, int level) {
    AnalyticsParams params = {{"virtual_currency_name", currency}, {"value", value}};
    // A level of 0 or below leaves the parameter out: level 12 sends three parameters, level 0
    // sends two.
    if (level > 0) params.emplace_back("level", static_cast<long long>(level));
    LogEvent("spend_virtual_currency", params);
}

}  // namespace pomerel

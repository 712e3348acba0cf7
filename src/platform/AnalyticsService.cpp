/*
 * Keeps one shared analytics service, which Install() replaces and Current() hands out, filling an
 * empty slot with one that drops every record.
 */
#include "platform/AnalyticsService.h"

namespace pomerel {

namespace {

// The service before the game has installed one.
class NoAnalytics : public AnalyticsService {
public:
    void Record(Kind, const std::string&, const AnalyticsParams&) override {}
    void SetCollectionEnabled(bool) override {}
};

// The slot is built on first use, so static initialisers elsewhere can reach it too.
std::shared_ptr<AnalyticsService>& Slot() {
    static std::shared_ptr<AnalyticsService> slot;
    return slot;
}

}  // namespace

const char* AnalyticsService::KindName(Kind kind) {
    switch (kind) {
        case Kind::Event:
            return "event";
        case Kind::Property:
            return "property";
        case Kind::Screen:
            return "screen";
        case Kind::Transaction:
            return "transaction";
        case Kind::Category:
            return "category";
        case Kind::Attribution:
            return "attribution";
    }
    // Reached only by a value outside the enum, such as a cast integer.
    return "event";
}

AnalyticsService& AnalyticsService::Current() {
    auto& slot = Slot();
    if (!slot) slot = std::make_shared<NoAnalytics>();
    // The reference lasts only while something still owns that service; a later Install() may
    // destroy it.
    return *slot;
}

void AnalyticsService::Install(std::shared_ptr<AnalyticsService> service) {
    Slot() = std::move(service);
}

}  // namespace pomerel

#pragma once

#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace pomerel {

// A parameter's value: a whole number, a number or a text.
using AnalyticsValue = std::variant<long long, double, std::string>;
// An event's parameters, in the order they were given.
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

// The analytics and attribution services as the game needs them: events with parameters, user
// properties, screen views, store transactions, the second service's category events and the
// attribution service's events, one record each.  The game installs its implementation at start;
// until then records go nowhere.  Main thread only.
class AnalyticsService {
public:
    enum class Kind { Event, Property, Screen, Transaction, Category, Attribution };

    virtual ~AnalyticsService() = default;

    virtual void Record(Kind kind, const std::string& name, const AnalyticsParams& params) = 0;
    // The player's consent to data processing.  While it is withdrawn nothing is recorded and
    // nothing is sent, and what was not sent yet never is.
    virtual void SetCollectionEnabled(bool enabled) = 0;

    static const char* KindName(Kind kind);

    static AnalyticsService& Current();
    // Installs the service the game uses from now on; nullptr goes back to the one that drops all.
    static void Install(std::shared_ptr<AnalyticsService> service);
};

}  // namespace pomerel

#pragma once

#include <vector>

#include "foundation/EventChannel.h"

namespace pomerel {

// The one place where what the screens and services raise becomes analytics records, for the
// channels whose raisers know nothing of analytics: every scene shown is a screen view ("Splash",
// "Title", "Stage", "Game"), every popup shown the event "ShowPopup_<type>" and the second
// service's category event of the same name.  Lives while the game runs (main).
//
// The store and the ads report through Analytics::Instance() as well; when they raise channels
// of their own (revenue of a purchase, ad views and clicks), their subscriptions belong here.
class AnalyticsWiring {
public:
    AnalyticsWiring();

private:
    std::vector<Subscription> subscriptions_;
};

}  // namespace pomerel

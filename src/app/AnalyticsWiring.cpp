#include "app/AnalyticsWiring.h"

#include <string>

#include "engine/SceneDirector.h"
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
}

}  // namespace pomerel

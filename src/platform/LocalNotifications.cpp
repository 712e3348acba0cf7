#include "platform/LocalNotifications.h"

namespace pomerel {

namespace {

// Before the game has installed a facility: nothing is scheduled, nothing is shown.
class NoLocalNotifications : public LocalNotifications {
public:
    void Schedule(double, const Notice&) override {}
    void CancelAll() override {}
    void SetTargetScreen(const std::string&) override {}
};

std::shared_ptr<LocalNotifications>& Slot() {
    static std::shared_ptr<LocalNotifications> slot;
    return slot;
}

}  // namespace

LocalNotifications& LocalNotifications::Current() {
    auto& slot = Slot();
    if (!slot) slot = std::make_shared<NoLocalNotifications>();
    return *slot;
}

void LocalNotifications::Install(std::shared_ptr<LocalNotifications> facility) {
    Slot() = std::move(facility);
}

}  // namespace pomerel

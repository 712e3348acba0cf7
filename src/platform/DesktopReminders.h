#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/LocalClock.h"
#include "platform/LocalNotifications.h"

namespace pomerel {

// The desktop's local notifications.  A desktop has no scheduler that shows a game's notice after
// the game has gone, so the schedule lives in the running game: each notice is shown when its time
// comes while the game runs (left open in the background, say), through the desktop's notification
// service, and logged where the desktop has none.  Of several due at once (the computer slept) only
// the latest is shown, and a notice due outside its hours is dropped.  What is still scheduled when the game
// exits is dropped: the next start schedules the whole set again from its own moment.
class DesktopReminders : public LocalNotifications {
public:
    // Shows one notice now; false when no notification service took it.
    using Show = std::function<bool(const Notice&)>;

    DesktopReminders(LocalClock clock, Show show);

    void Schedule(double delaySeconds, const Notice& notice) override;
    void CancelAll() override;
    void SetTargetScreen(const std::string& screen) override { targetScreen_ = screen; }
    void Poll() override;

    struct Scheduled {
        int64_t due;  // seconds since 1970-01-01 UTC
        Notice notice;
    };
    // Earliest first.
    const std::vector<Scheduled>& Pending() const { return pending_; }
    const std::string& TargetScreen() const { return targetScreen_; }

private:
    LocalClock clock_;
    Show show_;
    std::string targetScreen_;
    std::vector<Scheduled> pending_;
};

}  // namespace pomerel

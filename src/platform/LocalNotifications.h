#pragma once

#include <memory>
#include <string>

namespace pomerel {

// The device's local notifications as the game needs them: schedule a notice after a delay,
// cancel every notice this game scheduled, and name the screen a tapped notice opens.  The game
// installs its implementation at start; until then nothing is scheduled.
class LocalNotifications {
public:
    struct Notice {
        std::string title;
        std::string message;
        std::string smallIconColor = "white";
        std::string smallIconKind = "Diamond";
        bool silent = true;
        // The local hours (inclusive) within which the notice may be shown; a notice that falls due
        // outside them (the computer slept through its time) is dropped.
        int firstHour = 0;
        int lastHour = 23;
    };

    virtual ~LocalNotifications() = default;
    virtual void Schedule(double delaySeconds, const Notice& notice) = 0;
    virtual void CancelAll() = 0;
    virtual void SetTargetScreen(const std::string& screen) = 0;
    // Once a frame: shows the notices that are due.
    virtual void Poll() {}

    static LocalNotifications& Current();
    // Installs the facility the game uses from now on; nullptr goes back to the one that keeps nothing.
    static void Install(std::shared_ptr<LocalNotifications> facility);
};

}  // namespace pomerel

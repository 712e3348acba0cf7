/*
 * Replaces the scheduled reminders at each start: the old ones are cancelled first, then new ones
 * are counted from the present time. The order matters, as cancelling afterwards would remove the
 * new set too.
 */
#include "net/NotificationManager.h"

#include <string>
#include <vector>

#include "foundation/Random.h"
#include "foundation/Translate.h"
#include "platform/LocalNotifications.h"

namespace pomerel {

void NotificationManager::Start() {
    LocalNotifications::Current().SetTargetScreen("Splash");
    ClearAllNotifications();
    SetLocalNotifications();
}

void NotificationManager::ClearAllNotifications() {
    LocalNotifications::Current().CancelAll();
}

void NotificationManager::SetLocalNotifications() {
    // The message list holds one text, the translation tables' term "Yeah".
    const std::vector<std::string> messages{Tr("Yeah")};
    const int64_t now = clock.now();
    for (const Reminder& reminder : kReminders) {
        const double delay = reminder.delayHours * 3600;
        // The hour tested is the local one at delivery, not now: at 22:00, a delay of 10 hours is
        // judged as 8. Both bounds are inclusive, and a reminder outside them is skipped, not
        // moved.
        const int hour = clock.localHourAt(now + static_cast<int64_t>(delay));
        if (hour < reminder.firstHour || hour > reminder.lastHour) continue;
        LocalNotifications::Notice notice;
        notice.title = "Pomerel";
        notice.message =
            messages[static_cast<size_t>(messageDraws_.Range(0, static_cast<int>(messages.size())))];
        notice.firstHour = reminder.firstHour;
        notice.lastHour = reminder.lastHour;
        LocalNotifications::Current().Schedule(delay, notice);
    }
}

}  // namespace pomerel

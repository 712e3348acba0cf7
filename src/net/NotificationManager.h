#pragma once

#include <array>

#include "foundation/KelSingleton.h"
#include "foundation/Random.h"
#include "platform/LocalClock.h"

namespace pomerel {

// The reminders that bring a player back: once a launch, at start, the whole set of local
// notifications is replaced by a fresh one measured from that moment, so a player who opens the
// game every day never meets the later ones.  They go through the installed LocalNotifications.
class NotificationManager : public KelSingleton<NotificationManager> {
public:
    struct Reminder {
        double delayHours;
        // The local hours (inclusive) the reminder's time must fall in to be scheduled at all.
        int firstHour;
        int lastHour;
    };
    // Two hours from now only when that falls in the day (10:00–21:59); then 1, 3, 5, 7, 14, 21 and
    // 28 days, always.
    static constexpr std::array<Reminder, 8> kReminders{{{2, 10, 21},
                                                         {24, 0, 23},
                                                         {3 * 24, 0, 23},
                                                         {5 * 24, 0, 23},
                                                         {7 * 24, 0, 23},
                                                         {14 * 24, 0, 23},
                                                         {21 * 24, 0, 23},
                                                         {28 * 24, 0, 23}}};

    // The start of a launch: notices open the main screen, the old schedule goes, the new one comes.
    void Start();
    // Cancels every local reminder this game scheduled.
    void ClearAllNotifications();
    // Schedules the reminders of the table, each with the title "Pomerel" and a message drawn from
    // the message list.
    void SetLocalNotifications();

    LocalClock clock = LocalClock::System();

private:
    // The messages are drawn from a source of their own: how many reminders fall in the day
    // depends on the hour, and the game's main source must not (it seeds the boards).
    Random messageDraws_;
    friend class KelSingleton<NotificationManager>;
    NotificationManager() = default;
};

}  // namespace pomerel

#include "platform/DesktopReminders.h"

#include <algorithm>
#include <cmath>

#include "foundation/Log.h"

namespace pomerel {

DesktopReminders::DesktopReminders(LocalClock clock, Show show)
    : clock_(std::move(clock)), show_(std::move(show)) {}

void DesktopReminders::Schedule(double delaySeconds, const Notice& notice) {
    const int64_t due = clock_.now() + static_cast<int64_t>(std::llround(std::max(0.0, delaySeconds)));
    // Kept in order of time; notices of the same time in the order they were scheduled.
    const auto at = std::upper_bound(pending_.begin(), pending_.end(), due,
                                     [](int64_t t, const Scheduled& s) { return t < s.due; });
    pending_.insert(at, {due, notice});
}

void DesktopReminders::CancelAll() {
    pending_.clear();
}

void DesktopReminders::Poll() {
    if (pending_.empty()) return;
    const int64_t now = clock_.now();
    // The due ones leave the list before any is shown, so a show that schedules anew is safe.
    const auto end =
        std::find_if(pending_.begin(), pending_.end(), [now](const Scheduled& s) { return s.due > now; });
    std::vector<Scheduled> due(std::make_move_iterator(pending_.begin()), std::make_move_iterator(end));
    pending_.erase(pending_.begin(), end);
    if (due.empty()) return;
    // A computer that slept through several leaves them all due at once: only the latest that fits
    // its hours is shown, the older ones would only repeat it.
    const int hour = clock_.localHourAt(now);
    bool shown = false;
    for (auto it = due.rbegin(); it != due.rend(); ++it) {
        const Notice& notice = it->notice;
        if (shown || hour < notice.firstHour || hour > notice.lastHour) {
            Log::Error(Log::Text("Reminder dropped: ", notice.message));
            continue;
        }
        shown = true;
        if (!show_ || !show_(notice)) Log::Error(Log::Text("Reminder: ", notice.title, ": ", notice.message));
    }
}

}  // namespace pomerel

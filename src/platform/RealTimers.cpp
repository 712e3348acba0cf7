/*
 * Keeps delayed calls in a map sorted by due time and then id, so the earliest comes first and
 * equal times run in the order they were scheduled.
 */
#include "platform/RealTimers.h"

#include <algorithm>
#include <chrono>

namespace pomerel {

RealTimers::RealTimers()
    : clock_([] {
          return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
      }) {}

RealTimers::TimerId RealTimers::After(double seconds, std::function<void()> fn) {
    const TimerId id = ++nextId_;
    pending_.emplace(std::make_pair(Now() + std::max(seconds, 0.0), id), std::move(fn));
    return id;
}

void RealTimers::Cancel(TimerId id) {
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
        if (it->first.second == id) {
            pending_.erase(it);
            return;
        }
    }
}

void RealTimers::RunDue() {
    const double now = Now();
    // Ids above this belong to calls scheduled during the pass. If it is 3, a call that
    // reschedules itself with no delay gets 4 and waits for the next pass, so the loop ends.
    const TimerId newest = nextId_;
    for (;;) {
        auto it = std::find_if(pending_.begin(), pending_.end(),
                               [&](const auto& entry) { return entry.first.second <= newest; });
        if (it == pending_.end() || it->first.first > now) return;
        // Taken out before it runs, so the call may freely schedule or cancel others.
        auto fn = std::move(it->second);
        pending_.erase(it);
        fn();
    }
}

double RealTimers::UntilNext() const {
    if (pending_.empty()) return -1.0;
    return std::max(0.0, pending_.begin()->first.first - Now());
}

}  // namespace pomerel

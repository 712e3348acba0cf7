#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

namespace pomerel {

// Delayed calls measured in real seconds, for the few waits that must not follow the game's clock
// (the login's wait for the social profile keeps counting while game time is slowed or paused).
// They run from KelWWW::Poll on the main thread.  Tests give it a clock of their own.
class RealTimers {
public:
    using Clock = std::function<double()>;  // seconds, any fixed origin
    using TimerId = uint64_t;

    RealTimers();

    TimerId After(double seconds, std::function<void()> fn);
    void Cancel(TimerId id);
    // Runs every call that is due, earliest first (a call scheduled meanwhile waits for its own time).
    void RunDue();
    bool Empty() const { return pending_.empty(); }
    // Seconds until the next call is due (0 when one is due), or a negative number when none waits.
    double UntilNext() const;

    void SetClock(Clock clock) { clock_ = std::move(clock); }
    double Now() const { return clock_(); }

private:
    Clock clock_;
    TimerId nextId_ = 0;
    std::map<std::pair<double, TimerId>, std::function<void()>> pending_;
};

}  // namespace pomerel

#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/Task.h"
#include "foundation/TaskRunner.h"

namespace pomerel {

// The game's one clock: virtual seconds, a queue of delayed calls ordered by (time, order of
// scheduling), and the coroutines waiting on it.  The app advances it by each frame's time; tests and
// the simulator jump from event to event, so a whole level plays in microseconds and timing rules are
// asserted exactly.  A delay always counts from the moment of the call that schedules it: inside a
// delayed call, Now() is that call's own time.
class Timeline {
public:
    using TimerId = uint64_t;
    using Callback = std::function<void()>;

    // Seconds of virtual time in one frame when nothing else drives the clock.
    static constexpr double kFrame = 1.0 / 60.0;

    Timeline() = default;
    ~Timeline();
    Timeline(const Timeline&) = delete;
    Timeline& operator=(const Timeline&) = delete;

    double Now() const { return now_; }

    // Runs fn once, `delay` seconds from now (a negative delay counts as 0).
    TimerId After(double delay, Callback fn);
    // Runs fn every `interval` seconds (at least one frame), first after one interval, until cancelled.
    TimerId Every(double interval, Callback fn);
    // Resumes the coroutine `delay` seconds from now.
    TimerId ResumeAfter(double delay, std::coroutine_handle<> handle);
    // Stops a pending call; a call that has already run, or an unknown id, is ignored.
    void Cancel(TimerId id);

    // Moves the clock forward, running every call that falls due, in order, each at its own time.
    void AdvanceBy(double seconds) { AdvanceTo(now_ + seconds); }
    void AdvanceTo(double time);
    void RunFor(double seconds) { AdvanceBy(seconds); }
    // Runs calls until none is left, jumping straight to each; stops when the next one lies more than
    // `limit` seconds ahead (a repeating call never lets the timeline go idle).  Returns whether the
    // timeline is idle.
    bool RunUntilIdle(double limit = 3600.0);

    bool Idle() const { return PendingCount() == 0; }
    size_t PendingCount() const { return pending_; }
    // The time of the next pending call, or a negative number when there is none.
    double NextTime();

    // Sequences that belong to no screen or piece (most belong to a TaskRunner of their owner).
    TaskRunner& Runner() { return runner_; }

    // The process's timeline.  Tests start each case from a fresh one.
    static Timeline& Main();
    static void ResetMain();

private:
    // A scheduled call waits in a slot of its own; the queue holds only its time, its order and the
    // slot, so keeping the queue in order moves small entries, and an id names its slot (the low 32
    // bits, plus one) and the slot's use (the high 32 bits), so a cancel needs no look-up.  A
    // cancelled call frees its slot at once; its queue entry, whose use no longer matches, is
    // dropped when it comes to the front.
    struct Slot {
        Callback fn;
        std::coroutine_handle<> handle;
        double interval = 0;     // > 0 for a repeating call
        uint32_t use = 0;        // counts the slot's uses, so an old id never names a new call
        bool waiting = false;    // in the queue and still to run
    };
    struct Entry {
        double time;
        uint64_t order;
        uint32_t slot;
        uint32_t use;
    };
    struct Later {
        bool operator()(const Entry& a, const Entry& b) const {
            return a.time != b.time ? a.time > b.time : a.order > b.order;
        }
    };

    TimerId Push(double time, std::coroutine_handle<> handle, Callback&& fn, double interval);
    // Puts the slot's call in the queue at `time`.
    void Queue(double time, uint32_t slot);
    // Empties the slot for its next use.
    void Free(uint32_t slot);
    static TimerId IdOf(uint32_t slot, uint32_t use) { return (uint64_t{use} << 32) | (uint64_t{slot} + 1); }
    // Drops the entries of cancelled calls from the front of the queue.  Every entry beyond the
    // pending calls is one: without any, nothing is looked at (it is asked before every call).
    void DropCancelledFront() {
        if (queue_.size() > pending_) DropCancelled();
    }
    void DropCancelled();
    bool RunNext(double until);

    double now_ = 0;
    uint64_t nextOrder_ = 0;
    TimerId running_ = 0;  // id of the repeating call being run, so it can cancel itself
    bool runningCancelled_ = false;
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<Entry> queue_;  // a heap ordered by Later: the next call at the front
    size_t pending_ = 0;        // calls in the queue that will still run
    TaskRunner runner_;  // destroyed first, so its sequences cancel their waits on a live queue
};

// co_await Wait(seconds): resumes after that much virtual time (0 waits for the calls already due now).
struct Wait {
    explicit Wait(double s, Timeline& t = Timeline::Main()) : seconds(s), timeline(&t) {}
    Wait(const Wait&) = delete;
    Wait& operator=(const Wait&) = delete;
    ~Wait() {
        if (id != 0) timeline->Cancel(id);
    }

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) { id = timeline->ResumeAfter(seconds, h); }
    void await_resume() noexcept { id = 0; }

    double seconds;
    Timeline* timeline;
    Timeline::TimerId id = 0;
};

// co_await NextFrame(): resumes one frame later.
struct NextFrame : Wait {
    explicit NextFrame(Timeline& t = Timeline::Main()) : Wait(Timeline::kFrame, t) {}
};

// A delayed call on the process's timeline.
inline Timeline::TimerId After(double delay, Timeline::Callback fn) {
    return Timeline::Main().After(delay, std::move(fn));
}

}  // namespace pomerel

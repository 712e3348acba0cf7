/*
 * Keeps the virtual time and runs the calls and coroutines that fall due on it. Scheduling goes
 * through Push into the queue; AdvanceTo and RunUntilIdle take entries out one at a time through
 * RunNext, which brings the clock up to an entry's time before running it. An id in the queue is
 * either in pending_ or in cancelled_.
 */
#include "foundation/Timeline.h"

#include <algorithm>
#include <memory>

namespace pomerel {

namespace {
std::unique_ptr<Timeline>& MainSlot() {
    static std::unique_ptr<Timeline> main;
    return main;
}
}  // namespace

Timeline::~Timeline() {
    // Sequences first: their waits cancel themselves against this queue.
    runner_.StopAll();
}

Timeline& Timeline::Main() {
    auto& slot = MainSlot();
    if (!slot) slot = std::make_unique<Timeline>();
    return *slot;
}

void Timeline::ResetMain() { MainSlot().reset(); }

Timeline::TimerId Timeline::Push(double time, std::coroutine_handle<> handle, Callback fn, double interval,
                                 TimerId id) {
    // Ids start at 1, so 0 can mean "none"; a repeating call is pushed again under its old id,
    // which keeps that id good for Cancel.
    if (id == 0) id = ++nextId_;
    queue_.push(Entry{time, nextOrder_++, id, handle, std::move(fn), interval});
    pending_.insert(id);
    return id;
}

Timeline::TimerId Timeline::After(double delay, Callback fn) {
    return Push(now_ + std::max(0.0, delay), nullptr, std::move(fn), 0);
}

Timeline::TimerId Timeline::Every(double interval, Callback fn) {
    // The floor also lets AdvanceTo finish: with an interval of 0 the call would fall due again at
    // the same time forever.
    interval = std::max(interval, kFrame);
    return Push(now_ + interval, nullptr, std::move(fn), interval);
}

Timeline::TimerId Timeline::ResumeAfter(double delay, std::coroutine_handle<> handle) {
    return Push(now_ + std::max(0.0, delay), handle, nullptr, 0);
}

void Timeline::Cancel(TimerId id) {
    if (id == 0 || id > nextId_) return;
    // A repeating call being run is out of the queue, so a flag tells RunNext not to push it
    // again.
    if (id == running_) {
        runningCancelled_ = true;
        return;
    }
    // The queue cannot be searched cheaply: a cancelled entry is marked and dropped when it surfaces.
    if (pending_.erase(id) > 0) cancelled_.insert(id);
}

void Timeline::DropCancelledFront() {
    while (!queue_.empty()) {
        auto it = cancelled_.find(queue_.top().id);
        if (it == cancelled_.end()) return;
        cancelled_.erase(it);
        queue_.pop();
    }
}

double Timeline::NextTime() {
    DropCancelledFront();
    return queue_.empty() ? -1.0 : queue_.top().time;
}

bool Timeline::RunNext(double until) {
    DropCancelledFront();
    if (queue_.empty() || queue_.top().time > until) return false;
    // The move leaves time and order intact, and the entry is popped before its call runs, so that
    // call may schedule or cancel others.
    Entry entry = std::move(const_cast<Entry&>(queue_.top()));
    queue_.pop();
    pending_.erase(entry.id);
    now_ = std::max(now_, entry.time);
    if (entry.handle) {
        entry.handle.resume();
        return true;
    }
    if (entry.interval > 0) {
        running_ = entry.id;
        runningCancelled_ = false;
        entry.fn();
        running_ = 0;
        // Counted from the entry's own time, so an interval of 0.5 gives 0.5, 1.0, 1.5 without
        // drift.
        if (!runningCancelled_) Push(entry.time + entry.interval, nullptr, std::move(entry.fn), entry.interval, entry.id);
        return true;
    }
    entry.fn();
    return true;
}

void Timeline::AdvanceTo(double time) {
    while (RunNext(time)) {
    }
    now_ = std::max(now_, time);
}

bool Timeline::RunUntilIdle(double limit) {
    const double horizon = now_ + limit;
    while (RunNext(horizon)) {
    }
    return Idle();
}

}  // namespace pomerel

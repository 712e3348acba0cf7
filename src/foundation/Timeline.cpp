/*
 * Plays delayed calls and waiting coroutines in time order on a clock that moves only when a
 * caller advances it. Push fills a slot and queues a small entry naming it; RunNext takes the
 * front entry, sets the clock to its time and runs the slot's call, and AdvanceTo and RunUntilIdle
 * repeat that. An entry is live only while its slot is waiting with the same use number, and
 * pending_ counts the live ones.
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

Timeline::TimerId Timeline::Push(double time, std::coroutine_handle<> handle, Callback&& fn, double interval) {
    uint32_t slot;
    if (freeSlots_.empty()) {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    } else {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    }
    Slot& waiting = slots_[slot];
    waiting.fn = std::move(fn);
    waiting.handle = handle;
    waiting.interval = interval;
    Queue(time, slot);
    return IdOf(slot, waiting.use);
}

void Timeline::Queue(double time, uint32_t slot) {
    slots_[slot].waiting = true;
    queue_.push_back(Entry{time, nextOrder_++, slot, slots_[slot].use});
    std::push_heap(queue_.begin(), queue_.end(), Later{});
    ++pending_;
}

// Raising the use number makes the old id and any leftover queue entry stale. Callers move fn out
// first.
void Timeline::Free(uint32_t slot) {
    Slot& free = slots_[slot];
    free.waiting = false;
    free.handle = nullptr;
    free.interval = 0;
    ++free.use;
    freeSlots_.push_back(slot);
}

Timeline::TimerId Timeline::After(double delay, Callback fn) {
    return Push(now_ + std::max(0.0, delay), nullptr, std::move(fn), 0);
}

Timeline::TimerId Timeline::Every(double interval, Callback fn) {
    // Without this floor an interval of 0 would look like a one-shot call to RunNext.
    interval = std::max(interval, kFrame);
    return Push(now_ + interval, nullptr, std::move(fn), interval);
}

Timeline::TimerId Timeline::ResumeAfter(double delay, std::coroutine_handle<> handle) {
    return Push(now_ + std::max(0.0, delay), handle, nullptr, 0);
}

void Timeline::Cancel(TimerId id) {
    if (id == 0) return;
    if (id == running_) {
        runningCancelled_ = true;
        return;
    }
    // Slot 2 in use 3 has the id (3 << 32) | 3. Low bits of 0 wrap to a huge number and fail the
    // range check.
    const uint64_t slot = (id & 0xffffffffu) - 1;
    if (slot >= slots_.size()) return;
    Slot& cancelled = slots_[slot];
    if (!cancelled.waiting || cancelled.use != static_cast<uint32_t>(id >> 32)) return;
    // The call goes only after the slot is free again: what it holds may cancel or schedule others.
    Callback gone = std::move(cancelled.fn);
    cancelled.fn = nullptr;
    Free(static_cast<uint32_t>(slot));
    --pending_;
}

void Timeline::DropCancelled() {
    while (queue_.size() > pending_) {
        const Entry& front = queue_.front();
        const Slot& slot = slots_[front.slot];
        if (slot.waiting && slot.use == front.use) return;
        std::pop_heap(queue_.begin(), queue_.end(), Later{});
        queue_.pop_back();
    }
}

double Timeline::NextTime() {
    DropCancelledFront();
    return queue_.empty() ? -1.0 : queue_.front().time;
}

bool Timeline::RunNext(double until) {
    DropCancelledFront();
    if (queue_.empty() || queue_.front().time > until) return false;
    const Entry entry = queue_.front();
    std::pop_heap(queue_.begin(), queue_.end(), Later{});
    queue_.pop_back();
    --pending_;
    now_ = std::max(now_, entry.time);
    Slot& slot = slots_[entry.slot];
    slot.waiting = false;
    // The slot may be reused, and the slots moved, by whatever the call schedules: what it needs is
    // taken out first.
    if (slot.handle) {
        // Freed before resuming, so the coroutine's next wait can take this same slot.
        const std::coroutine_handle<> handle = slot.handle;
        Free(entry.slot);
        handle.resume();
        return true;
    }
    Callback fn = std::move(slot.fn);
    slot.fn = nullptr;
    if (slot.interval > 0) {
        const double interval = slot.interval;
        // A repeating call keeps its slot while it runs, so its id stays valid; as it is not
        // waiting then, Cancel leaves a flag instead.
        running_ = IdOf(entry.slot, entry.use);
        runningCancelled_ = false;
        fn();
        running_ = 0;
        if (runningCancelled_) {
            Free(entry.slot);
        } else {
            slots_[entry.slot].fn = std::move(fn);
            // Counted from the due time, so repeats do not drift: due at 1.0 every 0.5,
            // AdvanceTo(2.2) runs it at 1.0, 1.5 and 2.0.
            Queue(entry.time + interval, entry.slot);
        }
        return true;
    }
    Free(entry.slot);
    fn();
    return true;
}

void Timeline::AdvanceTo(double time) {
    while (RunNext(time)) {
    }
    now_ = std::max(now_, time);
}

bool Timeline::RunUntilIdle(double limit) {
    // Fixed once, so calls that schedule others cannot push it back.
    const double horizon = now_ + limit;
    while (RunNext(horizon)) {
    }
    return Idle();
}

}  // namespace pomerel

/*
 * Runs each count as its own coroutine with a unique id, listed in runningObjects_ until it ends.
 * A count is stopped by putting its id in killObjects_; the coroutine sees the mark when it next
 * wakes and removes itself through Release.
 */
#include "screens/meta/KelAnimation.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/Define.h"
#include "foundation/Timeline.h"

namespace pomerel {

std::string KelAnimation::Format(const std::string& format, int64_t value) {
    std::string out = format;
    const std::string number = Define::numFormat(value);
    // The search resumes after the inserted number, so inserted text is not scanned again;
    // "{0}/{0}" with 7 gives "7/7".
    for (size_t at = out.find("{0}"); at != std::string::npos; at = out.find("{0}", at + number.size())) {
        out.replace(at, 3, number);
    }
    return out;
}

// Also true during the start delay, and for a stopped count that has not woken yet.
bool KelAnimation::IsCounting(const Label* text) const {
    return std::any_of(runningObjects_.begin(), runningObjects_.end(),
                       [&](const Running& r) { return r.label.Get() == text; });
}

bool KelAnimation::IsKilled(uint64_t id) const {
    return std::find(killObjects_.begin(), killObjects_.end(), id) != killObjects_.end();
}

void KelAnimation::Release(uint64_t id) {
    std::erase_if(runningObjects_, [&](const Running& r) { return r.id == id; });
    std::erase(killObjects_, id);
}

void KelAnimation::AnimateNumberUGUI(Label* text, int64_t fromValue, int64_t toValue, double duration,
                                     double delay, std::string format) {
    if (text == nullptr || fromValue == toValue) return;
    // The older count on this label is marked to stop; marking it by its own id means the newer
    // count can never take the mark for itself, whichever wakes first.
    for (const auto& r : runningObjects_) {
        // Runs before the new count is listed, or it would mark that one too.
        if (r.label.Get() == text && !IsKilled(r.id)) killObjects_.push_back(r.id);
    }
    const uint64_t id = ++nextId_;
    runningObjects_.push_back({WeakNode<Label>(text), id});
    runner_.Start(coCount(WeakNode<Label>(text), id, fromValue, toValue, duration, delay, std::move(format)));
}

Task KelAnimation::coCount(WeakNode<Label> label, uint64_t id, int64_t from, int64_t to, double duration,
                           double delay, std::string format) {
    const int64_t span = to - from;
    // For 0 to 5 in 1 second the step truncates to 0 and becomes 1, and the interval is 1 / 5 =
    // 0.2 s, unless kFrame is longer.
    int64_t step = static_cast<int64_t>(static_cast<double>(span) / (duration * 60.0));  // truncated
    if (step == 0) step = span > 0 ? 1 : -1;
    const double interval = std::max(Timeline::kFrame, duration / static_cast<double>(std::llabs(span)));
    co_await Wait(delay);
    int64_t value = from;
    while (true) {
        // Looked up again after every wait, since the label may have been destroyed meanwhile.
        Label* text = label.Get();
        if (text == nullptr) {
            Release(id);
            co_return;
        }
        if (IsKilled(id)) {
            Release(id);
            co_return;
        }
        value += step;
        // Cutting an overshoot to the target makes the equality test below certain to end the
        // loop.
        if ((step > 0 && value > to) || (step < 0 && value < to)) value = to;
        text->SetText(Format(format, value));
        if (value == to) {
            Release(id);
            co_return;
        }
        co_await Wait(interval);
    }
}

}  // namespace pomerel

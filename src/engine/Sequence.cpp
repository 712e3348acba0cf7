/*
 * Drives child tweens and calls from one progress value. The filling methods record each item with
 * its start time and pass through Resize, which sorts the items and updates the duration. Apply
 * turns progress back into seconds and gives each child that is due its own local time.
 */
#include "engine/Sequence.h"

#include <algorithm>

#include "engine/TweenManager.h"

namespace pomerel {

SequencePtr MakeSequence() {
    return MakeTween<Sequence>();
}

void Sequence::Place(double at, const TweenPtr& tween) {
    if (!tween) return;
    // Taken out of the manager, so that only the sequence moves it from here on.
    if (tween->managed) TweenManager::Instance().Release(*tween);
    items_.push_back({at, tween, nullptr});
    // The child's length is read once, here; a delay or loop count set on it later does not
    // lengthen the sequence.
    length_ = std::max(length_, at + tween->FullDuration());
    Resize();
}

Sequence& Sequence::Append(const TweenPtr& tween) {
    // Remembers where Join places its tween: after appending 0.2 s, a joined 0.35 s tween also
    // starts at 0, and the next Append starts at 0.35.
    lastStart_ = length_;
    Place(length_, tween);
    return *this;
}

Sequence& Sequence::Join(const TweenPtr& tween) {
    Place(lastStart_, tween);
    return *this;
}

Sequence& Sequence::Insert(double at, const TweenPtr& tween) {
    Place(at, tween);
    return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
    lastStart_ = length_;
    length_ += std::max(0.0, seconds);
    Resize();
    return *this;
}

Sequence& Sequence::AppendCallback(Callback fn) {
    // Leaves lastStart_ alone, so a Join after a call still runs beside the tween appended before
    // it.
    return InsertCallback(length_, std::move(fn));
}

Sequence& Sequence::InsertCallback(double at, Callback fn) {
    items_.push_back({at, nullptr, std::move(fn)});
    length_ = std::max(length_, at);
    Resize();
    return *this;
}

void Sequence::Resize() {
    // Keeps the children in time order (stable, so equal times keep the order they were added in).
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.at < b.at; });
    SetDuration(length_);
    if (managed) TweenManager::Instance().Reschedule(*this);
}

void Sequence::Apply(float t) {
    const double local = static_cast<double>(t) * length_;
    const bool atEnd = t >= 1.f;
    for (size_t i = 0; i < items_.size(); ++i) {
        Item& item = items_[i];
        // The items are sorted, so the first one still to come ends the pass. At the end nothing
        // is held back, whatever the rounding.
        if (item.at > local && !atEnd) break;
        if (item.tween) {
            item.tween->Goto(atEnd ? item.tween->FullDuration() : local - item.at);
        } else if (!item.called) {
            item.called = true;
            // Run from a copy, since the call may add items and so move the vector's storage.
            auto fn = item.call;
            if (fn) fn();
            // The call may have killed the sequence; the later items must then stay untouched.
            if (!IsPlaying()) return;
        }
    }
}

}  // namespace pomerel

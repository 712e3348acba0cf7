/*
 * Moves a tween along its own clock, which includes the delay and the loops. Goto is the central
 * step: it starts the tween once the delay is over, turns the position into progress, and applies
 * it or finishes. Setters that change when a managed tween ends have the manager move its end
 * timer. Once killed or completed, a tween ignores further steps.
 */
#include "engine/Tween.h"

#include <cmath>

#include "engine/TweenManager.h"

namespace pomerel {

Tween& Tween::SetEase(Ease ease, float overshoot) {
    ease_ = ease, overshoot_ = overshoot;
    return *this;
}

Tween& Tween::SetDelay(double seconds) {
    delay_ = seconds < 0 ? 0 : seconds;
    if (managed) TweenManager::Instance().Reschedule(*this);
    return *this;
}

Tween& Tween::SetSpeed(double speed) {
    // Time already passed must be counted at the old speed before the factor changes.
    if (managed) TweenManager::Instance().CatchUp(*this);
    // Kept above zero, because the manager divides the remaining time by it.
    speed_ = speed <= 0 ? 1e-6 : speed;
    if (managed) TweenManager::Instance().Reschedule(*this);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    loops_ = loops == 0 ? 1 : loops;
    loopType_ = type;
    if (managed) TweenManager::Instance().Reschedule(*this);
    return *this;
}

Tween& Tween::OnStart(Callback fn) {
    onStart_ = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(Callback fn) {
    onComplete_ = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(Callback fn) {
    onUpdate_ = std::move(fn);
    return *this;
}
Tween& Tween::SetTarget(Node* node) {
    target_ = WeakNode<Node>(node);
    hasTarget_ = node != nullptr;
    return *this;
}

void Tween::Kill(bool complete) {
    if (!IsPlaying()) return;
    if (complete) {
        // A finite tween normally finishes inside Goto and stays completed, not killed. An endless
        // one has no end to jump to, so it is stopped where it is and OnComplete does not run.
        Goto(loops_ < 0 ? position_ : FullDuration());
        if (!IsPlaying()) return;
    }
    killed_ = true;
}

void Tween::Goto(double position) {
    if (!IsPlaying()) return;
    // hasTarget_ tells a tween whose node is gone from one that was never bound.
    if (hasTarget_ && !target_) {
        killed_ = true;  // the node went away with its screen
        return;
    }
    if (position > position_) position_ = position;
    if (position_ < delay_) return;
    auto keep = shared_from_this();  // callbacks may drop the last outside reference
    if (!started_) {
        started_ = true;
        Begin();
        if (onStart_) onStart_();
        if (!IsPlaying()) return;
    }
    const double local = position_ - delay_;
    const bool finite = loops_ > 0;
    // Also catches a zero duration, which the division below could not take.
    if (duration_ <= 0 || (finite && local >= duration_ * loops_)) {
        Finish();
        return;
    }
    const double loop = std::floor(local / duration_);
    double t = (local - loop * duration_) / duration_;
    // With a duration of 2 and a local time of 2.5, loop is 1 and t is 0.25; a yoyo is on its way
    // back, so t becomes 0.75.
    if (loopType_ == LoopType::Yoyo && static_cast<int64_t>(loop) % 2 == 1) t = 1 - t;
    Apply(rawProgress_ ? static_cast<float>(t) : Evaluate(ease_, static_cast<float>(t), overshoot_));
    if (onUpdate_ && IsPlaying()) onUpdate_();
}

void Tween::Finish() {
    // A yoyo with an even number of legs ends where it began.
    const bool back = loopType_ == LoopType::Yoyo && loops_ > 0 && loops_ % 2 == 0;
    Apply(back ? 0.f : 1.f);
    // Set before the callbacks, so a Kill or Goto made from inside them does nothing.
    completed_ = true;
    if (onUpdate_) onUpdate_();
    if (onComplete_) {
        // Moved out first, so the callback may set a new OnComplete while it runs.
        auto fn = std::move(onComplete_);
        fn();
    }
}

}  // namespace pomerel

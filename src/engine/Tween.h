#pragma once

#include <functional>
#include <memory>

#include "engine/Ease.h"
#include "engine/Node.h"

namespace pomerel {

enum class LoopType { Restart, Yoyo };

// A change of a value over time on the game's timeline.  A tween plays as soon as it is made (unless
// it is put into a Sequence, which then drives it); its value follows the virtual clock, and it
// reaches its end value and calls OnComplete exactly at delay + duration ÷ speed.  A tween bound to a
// node stops by itself when the node is destroyed.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Callback = std::function<void()>;

    explicit Tween(double duration) : duration_(duration < 0 ? 0 : duration) {}
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& SetEase(Ease ease, float overshoot = kDefaultOvershoot);
    Tween& SetDelay(double seconds);
    // A factor on the tween's own clock: 2 plays twice as fast.  Allowed while playing.
    Tween& SetSpeed(double speed);
    // Plays `loops` times (-1: for ever), restarting or going back and forth.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& OnStart(Callback fn);
    Tween& OnComplete(Callback fn);
    Tween& OnUpdate(Callback fn);
    Tween& SetTarget(Node* node);

    // Stops the tween where it is; with complete, jumps to its end first (running OnComplete).
    void Kill(bool complete = false);
    // Jumps to the end, as Kill(true).
    void Complete() { Kill(true); }

    bool IsPlaying() const { return !killed_ && !completed_; }
    bool IsComplete() const { return completed_; }
    bool IsKilled() const { return killed_; }
    bool HasStarted() const { return started_; }
    double Duration() const { return duration_; }
    double Delay() const { return delay_; }
    double Speed() const { return speed_; }
    // Delay plus every loop; infinite loops count one.
    double FullDuration() const { return delay_ + duration_ * (loops_ < 0 ? 1 : loops_); }
    bool Loops() const { return loops_ < 0; }
    Node* Target() const { return target_.Get(); }
    bool BoundToNode() const { return hasTarget_; }

    // Moves the tween to `position` seconds of its own time (delay included).  Used by the manager
    // and by sequences; positions only grow.
    void Goto(double position);
    double Position() const { return position_; }

    // Set by the manager while it drives this tween; a sequence takes its children out of it.
    bool managed = false;

protected:
    // Captures the start value (at the moment the tween starts, after its delay).
    virtual void Begin() {}
    // Applies progress t (eased, usually 0..1, beyond for Back and Elastic curves).
    virtual void Apply(float t) = 0;
    // The raw progress is given to Apply without easing (sequences and shakes ease themselves).
    bool rawProgress_ = false;
    // Sequences grow as they are filled.
    void SetDuration(double seconds) { duration_ = seconds < 0 ? 0 : seconds; }

private:
    void Finish();

    double duration_;
    double delay_ = 0;
    double speed_ = 1;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::OutQuad;
    float overshoot_ = kDefaultOvershoot;
    double position_ = 0;
    bool started_ = false;
    bool completed_ = false;
    bool killed_ = false;
    bool hasTarget_ = false;
    WeakNode<Node> target_;
    Callback onStart_, onComplete_, onUpdate_;
};

using TweenPtr = std::shared_ptr<Tween>;

// A tween of any value through a getter and a setter.
template <class V>
class ValueTween : public Tween {
public:
    ValueTween(std::function<V()> get, std::function<void(const V&)> set, V to, double duration)
        : Tween(duration), get_(std::move(get)), set_(std::move(set)), to_(to) {}
    // The end counts from the start value (to = start + given).
    ValueTween& SetRelative() {
        relative_ = true;
        return *this;
    }
    // Starts from this value instead of the current one.
    ValueTween& From(V from) {
        from_ = from, fromSet_ = true;
        return *this;
    }

protected:
    void Begin() override {
        if (!fromSet_) from_ = get_();
        if constexpr (requires(V v) { v + v; }) {
            if (relative_) to_ = from_ + to_;
        }
        relative_ = false;
    }
    void Apply(float t) override { set_(Lerp(from_, to_, t)); }

private:
    std::function<V()> get_;
    std::function<void(const V&)> set_;
    V to_;
    V from_{};
    bool relative_ = false;
    bool fromSet_ = false;
};

}  // namespace pomerel

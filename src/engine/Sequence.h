#pragma once

#include <functional>
#include <vector>

#include "engine/Tween.h"

namespace pomerel {

// Tweens placed on one time line: appended one after another, joined to run beside the last one,
// inserted at a time, with pauses and calls in between.  The sequence drives its children, so they
// follow its delay, speed and kill.  Calls run in time order, each once.
class Sequence : public Tween {
public:
    Sequence() : Tween(0) { rawProgress_ = true; }

    Sequence& Append(const TweenPtr& tween);
    Sequence& Join(const TweenPtr& tween);
    Sequence& Insert(double at, const TweenPtr& tween);
    Sequence& AppendInterval(double seconds);
    Sequence& AppendCallback(Callback fn);
    Sequence& InsertCallback(double at, Callback fn);

    double Length() const { return length_; }

protected:
    void Apply(float t) override;

private:
    struct Item {
        double at;
        TweenPtr tween;  // or a call when null
        Callback call;
        bool called = false;
    };
    void Place(double at, const TweenPtr& tween);
    void Resize();

    std::vector<Item> items_;
    double length_ = 0;
    double lastStart_ = 0;
};

using SequencePtr = std::shared_ptr<Sequence>;
// Makes an empty sequence and starts it; fill it at once, in the same step.
SequencePtr MakeSequence();

}  // namespace pomerel

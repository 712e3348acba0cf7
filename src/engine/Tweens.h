#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Sequence.h"
#include "engine/Tween.h"

namespace pomerel {

class Image;

// The tweens the screens use, each made and started at once and bound to its node.
namespace Tweens {

TweenPtr Move(Node& node, Vector2 to, double duration);  // the node's position
TweenPtr MoveX(Node& node, float to, double duration);
TweenPtr MoveY(Node& node, float to, double duration);
// Along the points (the first leg starts where the node is), at even speed over the whole length.
TweenPtr Path(Node& node, std::vector<Vector2> points, double duration);
// Along an arc from where the node is to `to`, bent towards `control` (a quadratic curve).  The ease
// is not clamped, so an ease that overshoots (InBack) draws back along the arc before it sets off.
TweenPtr Arc(Node& node, Vector2 control, Vector2 to, double duration);
TweenPtr Scale(Node& node, Vector2 to, double duration);
inline TweenPtr Scale(Node& node, float to, double duration) {
    return Scale(node, Vector2{to, to}, duration);
}
TweenPtr Rotate(Node& node, float toDegrees, double duration);
TweenPtr Fade(Node& node, float toAlpha, double duration);  // the node's group alpha
TweenPtr Size(Node& node, Vector2 to, double duration);
TweenPtr Color(Image& image, pomerel::Color to, double duration);
TweenPtr ImageFade(Image& image, float toAlpha, double duration);  // the picture's own colour alpha
TweenPtr Fill(Image& image, float toAmount, double duration);
// Any number, for counters and custom effects.
TweenPtr Value(float from, float to, double duration, std::function<void(float)> set);

// Swings away by `punch` and back, `vibrato` times, each swing back reaching `elasticity` of the
// way past the start; ends exactly where it started.
TweenPtr PunchPosition(Node& node, Vector2 punch, double duration, int vibrato = 10, float elasticity = 1);
TweenPtr PunchScale(Node& node, Vector2 punch, double duration, int vibrato = 10, float elasticity = 1);
TweenPtr PunchRotation(Node& node, float punch, double duration, int vibrato = 10, float elasticity = 1);
// Jitters by up to `strength`, `vibrato` times a second, in directions spread by `randomness`
// degrees; with fadeOut the jitter dies down.  Ends exactly where it started.
TweenPtr ShakePosition(Node& node, double duration, Vector2 strength, int vibrato = 10, float randomness = 90,
                       bool fadeOut = true);
TweenPtr ShakeRotation(Node& node, double duration, float strength, int vibrato = 10, float randomness = 90,
                       bool fadeOut = true);
TweenPtr ShakeScale(Node& node, double duration, Vector2 strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);

// A plain wait of `seconds`, then fn (a tween, so a sequence or a kill can hold it).
TweenPtr Delay(double seconds, std::function<void()> fn);

// The tween with its curve set, for building sequences in one expression.
inline TweenPtr Eased(TweenPtr tween, Ease ease, float overshoot = kDefaultOvershoot) {
    tween->SetEase(ease, overshoot);
    return tween;
}

// Kills the node's tweens; with complete they jump to their ends first.  Returns how many.
int Kill(Node& node, bool complete = false);

}  // namespace Tweens
}  // namespace pomerel

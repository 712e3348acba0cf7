#pragma once

#include <string_view>

namespace pomerel {

// The easing curves of the game's tweens.  Every curve starts at 0 and ends at exactly 1.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The usual overshoot of the Back curves (about 10 % past the end).
inline constexpr float kDefaultOvershoot = 1.70158f;

// The eased progress at t (0..1).  `overshoot` shapes the Back curves and is the amplitude of the
// Elastic ones (values below 1 count as 1).
float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot);

// The curve of a name such as "OutBack"; Linear for an unknown name.
Ease EaseFromName(std::string_view name);

}  // namespace pomerel

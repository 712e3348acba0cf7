/*
 * Each curve family is written as a single formula, and its other forms come from mirroring that
 * one in time and value. Evaluate turns the enum value into a family and a kind by arithmetic, and
 * EaseFromName turns a table position back into an enum value, so both depend on the order of the
 * enumerators. No state is kept between calls.
 */
#include "engine/Ease.h"

#include <array>
#include <cmath>
#include <utility>

namespace pomerel {
namespace {

constexpr float kPi = 3.14159265358979f;

// Four parabolas joined where each reaches 1. Since n equals d * d, the first is (d * t) squared
// and hits 1 at t = 1 / d; the second dips to 0.75 at 1.5 / d and is back at 1 at 2 / d.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InElastic(float t, float amplitude) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0.f : 1.f;
    const float period = 0.3f;
    // asin is defined only up to 1, so the amplitude may not fall below 1.
    const float a = std::max(1.f, amplitude);
    // This phase shift makes the sine equal -1 / a at t = 1, so the curve meets 1 for every
    // amplitude.
    const float s = period / (2 * kPi) * std::asin(1 / a);
    return -(a * std::pow(2.f, 10 * (t - 1)) * std::sin((t - 1 - s) * (2 * kPi) / period));
}

// Runs an "in" curve forwards for the first half and mirrored for the second.
template <class F>
float InOut(float t, F in) {
    return t < 0.5f ? in(t * 2) / 2 : 1 - in((1 - t) * 2) / 2;
}

float In(Ease ease, float t, float o) {
    switch (ease) {
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::InQuad:
            return t * t;
        case Ease::InCubic:
            return t * t * t;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::InExpo:
            return t <= 0 ? 0.f : std::pow(2.f, 10 * (t - 1));
        case Ease::InCirc:
            return 1 - std::sqrt(std::max(0.f, 1 - t * t));
        case Ease::InBack:
            return t * t * ((o + 1) * t - o);
        case Ease::InElastic:
            return InElastic(t, o);
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        default:
            return t;
    }
}

}  // namespace

float Evaluate(Ease ease, float t, float overshoot) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const int index = static_cast<int>(ease);
    // Linear must leave before the arithmetic below, which would otherwise take it for a member of
    // the Sine family.
    if (ease == Ease::Linear) return t;
    // The families come in threes: In, Out, InOut.
    const int family = (index - 1) / 3;
    const int kind = (index - 1) % 3;
    // OutQuad has index 5, giving family 1 and kind 1, so the base curve is index 4, InQuad.
    const Ease in = static_cast<Ease>(family * 3 + 1);
    auto inFn = [&](float x) { return In(in, x, overshoot); };
    switch (kind) {
        case 0:
            return inFn(t);
        case 1:
            return 1 - inFn(1 - t);
        default: {
            // InOutBack uses the customary wider overshoot for the doubled speed.
            if (in == Ease::InBack) {
                const float o = overshoot * 1.525f;
                // Written out again because inFn is bound to the overshoot without the widening.
                return InOut(t, [&](float x) { return x * x * ((o + 1) * x - o); });
            }
            return InOut(t, inFn);
        }
    }
}

Ease EaseFromName(std::string_view name) {
    // Position in this table is the enum value, so it must follow the enumerators exactly;
    // matching is case-sensitive.
    static constexpr std::array<std::string_view, 31> names{
        "Linear",    "InSine",     "OutSine",    "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
        "InCubic",   "OutCubic",   "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
        "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
        "InOutCirc", "InBack",     "OutBack",    "InOutBack", "InElastic", "OutElastic", "InOutElastic",
        "InBounce",  "OutBounce",  "InOutBounce"};
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<Ease>(i);
    }
    return Ease::Linear;
}

}  // namespace pomerel

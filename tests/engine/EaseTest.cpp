/*
 * Checks the easing curves as plain functions from time to progress: their ends, some midpoints
 * worked out by hand, the swing of the Back family, and the lookup by name. Nothing here keeps
 * state between calls.
 */
#include "engine/Ease.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace pomerel {
namespace {

// The test of the ends walks this list, so a curve added to the enum is covered there once it is
// entered here.
constexpr Ease kAll[] = {
    Ease::Linear,     Ease::InSine,    Ease::OutSine,    Ease::InOutSine,    Ease::InQuad,   Ease::OutQuad,
    Ease::InOutQuad,  Ease::InCubic,   Ease::OutCubic,   Ease::InOutCubic,   Ease::InQuart,  Ease::OutQuart,
    Ease::InOutQuart, Ease::InQuint,   Ease::OutQuint,   Ease::InOutQuint,   Ease::InExpo,   Ease::OutExpo,
    Ease::InOutExpo,  Ease::InCirc,    Ease::OutCirc,    Ease::InOutCirc,    Ease::InBack,   Ease::OutBack,
    Ease::InOutBack,  Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,
    Ease::InOutBounce};

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtExactlyOne) {
    for (Ease e : kAll) {
        // Compared exactly, without a tolerance. The usual exponential formula 2^(10(t - 1)) gives
        // about 0.001 at t = 0, so such a curve needs its ends handled apart.
        EXPECT_EQ(Evaluate(e, 0.f), 0.f) << static_cast<int>(e);
        EXPECT_EQ(Evaluate(e, 1.f), 1.f) << static_cast<int>(e);
        // Outside 0..1 the curve holds its ends.
        EXPECT_EQ(Evaluate(e, -0.5f), 0.f);
        EXPECT_EQ(Evaluate(e, 1.5f), 1.f);
    }
}

TEST(Ease, KnownMidpoints) {
    struct Case {
        Ease ease;
        float t, expected;
    } cases[] = {
        {Ease::Linear, 0.25f, 0.25f},   {Ease::InQuad, 0.5f, 0.25f},     {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InCubic, 0.5f, 0.125f},  {Ease::OutCubic, 0.5f, 0.875f},  {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutCubic, 0.5f, 0.5f}, {Ease::OutSine, 0.5f, 0.70711f}, {Ease::OutBounce, 0.5f, 0.765625f},
    };
    // For example, OutCubic at 0.5 is 1 - 0.5^3 = 0.875, and InOutQuad at 0.25 is 2 * 0.25^2 =
    // 0.125.
    for (const auto& c : cases)
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-4f) << static_cast<int>(c.ease);
}

TEST(Ease, BackCurvesOvershootByTheirOvershoot) {
    float lowest = 1, highest = 0;
    // Samples the inside of the range in steps of a thousandth, since the extreme lies between the
    // ends.
    for (int i = 1; i < 1000; ++i) {
        const float t = static_cast<float>(i) / 1000.f;
        lowest = std::min(lowest, Evaluate(Ease::InBack, t));
        highest = std::max(highest, Evaluate(Ease::OutBack, t));
    }
    // The usual overshoot of 1.70158 dips about 10 % below the start (and past the end for OutBack).
    EXPECT_NEAR(lowest, -0.1f, 0.005f);
    EXPECT_NEAR(highest, 1.1f, 0.005f);
    // A larger overshoot swings further.
    EXPECT_LT(Evaluate(Ease::InBack, 0.3f, 3.f), Evaluate(Ease::InBack, 0.3f));
    // No overshoot is a plain cubic.
    EXPECT_NEAR(Evaluate(Ease::InBack, 0.5f, 0.f), 0.125f, 1e-5f);
}

TEST(Ease, NamesReadBack) {
    EXPECT_EQ(EaseFromName("InBack"), Ease::InBack);
    EXPECT_EQ(EaseFromName("OutCubic"), Ease::OutCubic);
    EXPECT_EQ(EaseFromName("InOutBounce"), Ease::InOutBounce);
    // An unknown name falls back to Linear instead of failing.
    EXPECT_EQ(EaseFromName("NoSuchCurve"), Ease::Linear);
}

}  // namespace
}  // namespace pomerel

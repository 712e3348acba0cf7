#include <gtest/gtest.h>

#include "device/MathUtil.h"

namespace pomerel {
namespace {

TEST(MathUtil, Bezier3StartsAndEndsAtItsEndPointsAndFollowsTheCurve) {
    const Vector2 s{0, 0}, st{0, 100}, et{100, 100}, e{100, 0};
    EXPECT_EQ(MathUtil::Bezier3(s, st, et, e, 0.0f), s);
    EXPECT_EQ(MathUtil::Bezier3(s, st, et, e, 1.0f), e);
    // At t = 0.5 each end point weighs 1/8 and each control point 3/8.
    const Vector2 middle = MathUtil::Bezier3(s, st, et, e, 0.5f);
    EXPECT_FLOAT_EQ(middle.x, 50.0f);
    EXPECT_FLOAT_EQ(middle.y, 75.0f);
    const Vector2 quarter = MathUtil::Bezier3({2, 4}, {10, -6}, {-8, 12}, {6, 0}, 0.25f);
    // 27/64 s + 27/64 st + 9/64 et + 1/64 e
    EXPECT_FLOAT_EQ(quarter.x, (27 * 2 + 27 * 10 + 9 * -8 + 6) / 64.0f);
    EXPECT_FLOAT_EQ(quarter.y, (27 * 4 + 27 * -6 + 9 * 12 + 0) / 64.0f);
}

TEST(MathUtil, CurvedPathControlPointsDipAndBulgeSidewaysWhenClose) {
    const struct {
        Vector2 origin, target;
        float curve;
        Vector2 cs, ce;
    } cases[] = {
        {{0, 0}, {10, 0}, 50, {50, -50}, {60, -50}},      // close, going right: pushed right
        {{10, 0}, {0, 0}, 50, {-40, -50}, {-50, -50}},    // close, going left: pushed left
        {{0, 0}, {300, 0}, 50, {0, -50}, {300, -50}},     // far apart: x kept
        {{0, 0}, {50, 20}, 50, {0, -50}, {50, -30}},      // exactly `curve` apart: not pushed
        {{5, 5}, {5, 200}, 150, {155, -145}, {155, 50}},  // straight up: pushed right
    };
    for (const auto& c : cases) {
        const auto [cs, ce] = MathUtil::CurvedPathControls(c.origin, c.target, c.curve);
        EXPECT_EQ(cs, c.cs) << c.origin.x << "," << c.origin.y << " -> " << c.target.x << "," << c.target.y;
        EXPECT_EQ(ce, c.ce) << c.origin.x << "," << c.origin.y << " -> " << c.target.x << "," << c.target.y;
    }
}

TEST(MathUtil, CurvedPathHasTwentyPointsEndingAtTheTarget) {
    const Vector3 origin{0, 0, 7}, target{10, 0, 3};
    const auto path = MathUtil::CurvedPath(origin, target, 50);
    ASSERT_EQ(path.size(), 20u);
    const auto [cs, ce] = MathUtil::CurvedPathControls(origin.XY(), target.XY(), 50);
    for (int i = 1; i <= 20; ++i) {
        const Vector2 expected =
            MathUtil::Bezier3(origin.XY(), cs, ce, target.XY(), 0.05f * static_cast<float>(i));
        EXPECT_EQ(path[static_cast<size_t>(i - 1)], Vector3(expected)) << i;
    }
    EXPECT_EQ(path.back(), Vector3(10, 0, 0));  // z dropped
    EXPECT_NE(path.front(), Vector3(0, 0, 0));  // the start itself is not part of the path
    EXPECT_LT(path[4].y, 0.0f);                 // it dips below the start first
}

}  // namespace
}  // namespace pomerel

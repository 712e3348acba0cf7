/*
 * Computes curved flight paths by sampling a cubic Bezier curve whose two inner control points are
 * derived from the end points and a curve size.
 */
#include "device/MathUtil.h"

#include <cmath>

namespace pomerel {

Vector2 MathUtil::Bezier3(Vector2 s, Vector2 st, Vector2 et, Vector2 e, float t) {
    // s(1-t)^3 + 3st t(1-t)^2 + 3et t^2(1-t) + e t^3, in Horner form.
    const Vector2 a = (s * -1.0f) + 3.0f * (st - et) + e;
    const Vector2 b = 3.0f * (s + et) - 6.0f * st;
    const Vector2 c = 3.0f * (st - s);
    return ((a * t + b) * t + c) * t + s;
}

std::array<Vector2, 2> MathUtil::CurvedPathControls(Vector2 origin, Vector2 target, float curve) {
    float startX = origin.x;
    float endX = target.x;
    // For x from 0 to 10 and curve 30, both control points move 30 in the direction of travel, to
    // 30 and 40. At a distance of 30 or more they stay put.
    if (curve > std::fabs(target.x - origin.x)) {
        const float shift = origin.x > target.x ? -curve : curve;
        startX += shift;
        endX += shift;
    }
    return {Vector2{startX, origin.y - curve}, Vector2{endX, target.y - curve}};
}

std::vector<Vector3> MathUtil::CurvedPath(Vector3 origin, Vector3 target, float curve) {
    const auto [cs, ce] = CurvedPathControls(origin.XY(), target.XY(), curve);
    std::vector<Vector3> points(CurvedPathPoints);
    for (int i = 1; i <= CurvedPathPoints; ++i) {
        points[static_cast<size_t>(i - 1)] =
            Bezier3(origin.XY(), cs, ce, target.XY(), 0.05f * static_cast<float>(i));
    }
    return points;
}

}  // namespace pomerel

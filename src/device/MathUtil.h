#pragma once

#include <array>
#include <vector>

#include "foundation/Vector.h"

namespace pomerel {

// The curved flights of pieces to the goal panel.
class MathUtil {
  public:
    static constexpr int CurvedPathPoints = 20;

    // The point at t of the cubic Bezier curve from s to e with control points st and et.
    static Vector2 Bezier3(Vector2 s, Vector2 st, Vector2 et, Vector2 e, float t);

    // 20 points from just after `origin` to `target` (the last one): the path first dips `curve`
    // below its start, then swings up to the target, and bulges sideways by `curve` when the two
    // points are closer than `curve` horizontally.  z is dropped (0 in every point).
    static std::vector<Vector3> CurvedPath(Vector3 origin, Vector3 target, float curve);

    // The two control points CurvedPath uses.
    static std::array<Vector2, 2> CurvedPathControls(Vector2 origin, Vector2 target, float curve);
};

}  // namespace pomerel

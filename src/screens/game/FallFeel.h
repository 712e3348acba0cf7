#pragma once

namespace pomerel {

// How pieces fall on the level screen: the board's asset values.  A fall runs at an even speed of
// blockDownSpeed seconds per board unit (one cell is 68 units); on arriving, the piece dips by the
// board's bump (0.5 to 1 unit, longer falls more) times kLandingDepth and springs back, along
// curveBlockDown, over 0.4 s.  docs/game-screen.md says why these values.
namespace FallFeel {

inline constexpr float kBlockDownSpeed = 0.0011f;
// Units of dip per unit of the board's bump.
inline constexpr float kLandingDepth = 9.0f;
// The squash of a landing piece at the bottom of its dip (scale y), and the stretch across.
inline constexpr float kLandingSquash = 0.9f;

// The landing bump at t (0..1): 0 at both ends, down to -1 at a quarter of the way, a small
// rebound above the rest line, then settling.
float CurveBlockDown(float t);

}  // namespace FallFeel
}  // namespace pomerel

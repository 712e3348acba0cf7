#pragma once

#include <string_view>

namespace pomerel {

// The player's "reduce motion" choice, kept in the stored settings: the screen's shakes, the
// board's landing bump and screen-wide flashes are toned down (never removed, so what happened
// still shows).  Read where the motion starts, so a change applies from the next one.
class ReducedMotion {
public:
    static constexpr std::string_view kKey = "REDUCE_MOTION";  // int, 1 = on; absent = off
    // How much of a toned-down motion is left.
    static constexpr float kShare = 0.2f;

    static bool IsOn();
    static void Set(bool on);
    // The strength to use: all of it, or kShare of it when motion is reduced.
    static float Scale(float strength);
};

}  // namespace pomerel

#pragma once

#include <functional>

#include "engine/Geometry.h"

namespace pomerel {

class Node;

// The part of the screen that no notch or rounded corner covers, in screen pixels from the
// bottom-left.  The backend tells the platform's area; a desktop window has no insets.
class ScreenSafeArea {
public:
    // The platform's area, widened as the game's layouts expect when there is a bottom inset.
    static Rect GetSafeArea();

    // What the platform reports, and the whole screen's size in pixels.
    static void SetPlatform(std::function<Rect()> safeArea, std::function<Vector2()> screenSize);
    static Vector2 ScreenSize();
    static void ResetPlatform();
};

// Fits a node's anchors to the safe area when the device has a bottom inset; otherwise the
// node keeps the anchors it was laid out with.
class KelSafeAreaUI {
public:
    static void Apply(Node& node);
};

}  // namespace pomerel

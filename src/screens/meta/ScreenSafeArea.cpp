/*
 * Works out the usable screen rectangle and turns it into anchor fractions for a node. Two
 * replaceable callbacks, held in one function-local static, supply the pixel values; without them
 * the area falls back to the whole screen and the size to the director's canvas.
 */
#include "screens/meta/ScreenSafeArea.h"

#include "engine/Node.h"
#include "engine/SceneDirector.h"

namespace pomerel {
namespace {
struct Platform {
    std::function<Rect()> safeArea;
    std::function<Vector2()> screenSize;
};
Platform& Current() {
    static Platform platform;
    return platform;
}
}  // namespace

void ScreenSafeArea::SetPlatform(std::function<Rect()> safeArea, std::function<Vector2()> screenSize) {
    Current() = {std::move(safeArea), std::move(screenSize)};
}

void ScreenSafeArea::ResetPlatform() {
    Current() = {};
}

Vector2 ScreenSafeArea::ScreenSize() {
    if (Current().screenSize) return Current().screenSize();
    return SceneDirector::Instance().CanvasSize();
}

Rect ScreenSafeArea::GetSafeArea() {
    Rect area;
    if (Current().safeArea) {
        area = Current().safeArea();
    } else {
        const Vector2 size = ScreenSize();
        area = {0, 0, size.x, size.y};
    }
    // A bottom inset of 34 with height 2000 becomes y 47 and height 2026; at y 0 the rectangle
    // passes through unchanged.
    if (area.y > 0) {
        area.y += 13;
        area.height += 26;
    }
    return area;
}

void KelSafeAreaUI::Apply(Node& node) {
    const Rect area = ScreenSafeArea::GetSafeArea();
    if (area.y == 0) return;
    const Vector2 screen = ScreenSafeArea::ScreenSize();
    // Both sizes are divisors below, so an empty screen leaves the anchors as they were.
    if (screen.x <= 0 || screen.y <= 0) return;
    node.anchorMin = {area.x / screen.x, area.y / screen.y};
    node.anchorMax = {(area.x + area.width) / screen.x, (area.y + area.height) / screen.y};
}

}  // namespace pomerel

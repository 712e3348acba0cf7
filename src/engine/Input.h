#pragma once

#include <string_view>

#include "foundation/Vector.h"

namespace pomerel {

// A pointer event in canvas units (origin at the centre, y upwards).
struct PointerEvent {
    Vector2 position;
    Vector2 pressPosition;
    Vector2 delta;  // since the last event of this press
    double time = 0;
};

// Keys the game reacts to; backends map their own codes onto these.
enum class Key {
    None = 0,
    Back = 1,
    Enter = 2,
    Backspace = 3,
    Left = 4,
    Right = 5,
    Delete = 6,
    Up = 7,
    Down = 8,
    Tab = 9,
    BackTab = 10,  // Shift+Tab
    Space = 11,
    Digit1 = 12,
    Digit2 = 13,
    Digit3 = 14,
    Digit4 = 15,
};

// The key of an automation step's name ("Right", "Enter", "Tab", "ShiftTab", "Escape", "1" …);
// Key::None for a name no key has.
Key KeyFromName(std::string_view name);

}  // namespace pomerel

#pragma once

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
enum class Key { None = 0, Back = 1, Enter = 2, Backspace = 3, Left = 4, Right = 5, Delete = 6 };

}  // namespace pomerel

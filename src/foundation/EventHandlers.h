#pragma once

#include <functional>
#include <string>

#include "foundation/Vector.h"

namespace pomerel {

// The shared handler types of the game's events.
using VoidEventHandler = std::function<void()>;
using IntEventHandler = std::function<void(int value)>;
using FloatEventHandler = std::function<void(float value)>;
using BoolEventHandler = std::function<void(bool value)>;
using Vector3EventHandler = std::function<void(Vector3 value)>;
using BoolStringEventHandler = std::function<void(bool value, const std::string& value2)>;

}  // namespace pomerel

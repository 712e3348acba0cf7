#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Vector.h"

namespace pomerel {

// The pieces drawn in parts: a body with smaller pictures on it that go one by one (each toy in a
// toy box, each grape in a grape box, the large tree's monkeys, each carrot on a farm) or move on
// their own (the tractor's wheels).  A part that goes leaves from its own place on the piece.
struct PiecePart {
    std::string sprite;
    Vector2 offset;  // from the middle of the piece, y up
    Vector2 size;
    bool shown = true;
};

struct PieceParts {
    // How a part leaves: popped off (toys, grapes), pulled up out of the ground (carrots), jumping
    // away (monkeys).
    enum class Going { Pop, Pull, Jump };

    std::string body;
    std::vector<PiecePart> parts;
    Going going = Going::Pop;

    // The parts of a picture the board names, in the state of `entry`; nothing for a piece drawn whole.
    static std::optional<PieceParts> Of(std::string_view modelSprite, int entry);
};

}  // namespace pomerel

#pragma once

#include <optional>
#include <string>

#include "board/PieceKind.h"

namespace pomerel {

// The level screen's one table from a piece's kind to its art: the picture it starts with, the
// board layer it is drawn in, and its size.  A new obstacle kind adds its row in PieceArt.cpp.
struct PieceArt {
    std::string sprite;
    bool coverLayer = false;  // drawn over the blocks (covers) rather than among them
    Vector2 size{64, 64};

    // The art of a piece in its present state (`entry`: the colour of a block, the health of an
    // obstacle); nothing when the game has no art for that kind yet.
    static std::optional<PieceArt> For(const PieceKind& kind, int entry);
};

}  // namespace pomerel

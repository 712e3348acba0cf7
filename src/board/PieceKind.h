#pragma once

#include <string_view>

#include "foundation/Vector.h"

namespace pomerel {

// What a piece is, as the view needs to know it to pick its art: its layer and its kind (the item
// type for blocks and items, the level's layer type for obstacles and covers).  The view maps these
// to pictures, sizes and layers through one table; the board never asks.
struct PieceKind {
    enum class Layer { Block, Obstacle, Cover };
    Layer layer = Layer::Block;
    int kind = 0;
    std::string_view name;  // for messages ("Box", "Bubble", "RocketH")
    Vector2Int size{1, 1};  // the footprint in cells
    int health = 0;         // the layers left of an obstacle or cover (0 for blocks)
};

}  // namespace pomerel

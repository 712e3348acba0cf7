#pragma once

#include <array>

#include "foundation/Enums.h"

namespace pomerel {

// The outline piece of one cell: nine slots, addressed by Direction (slot d is entry d - 1), each
// showing a Border shape or nothing.  The board fills them once when it is built; the view draws them.
class CellBorder {
public:
    CellBorder(int x, int y) : IndexX(x), IndexY(y) { images.fill(Border::None); }

    int IndexX;
    int IndexY;
    // The shape of each slot; None is a hidden slot.
    std::array<Border, 9> images;
    // Slots removed by RemoveUnused (never set); the view creates no picture for them.
    std::array<bool, 9> removed{};

    void SetBorder(Direction direction, Border borderType) {
        if (borderType == Border::None || direction == Direction::None) return;
        images[static_cast<int>(direction) - 1] = borderType;
    }
    Border Get(Direction direction) const { return images[static_cast<int>(direction) - 1]; }
    void RemoveUnused() {
        for (size_t i = 0; i < images.size(); ++i) removed[i] = images[i] == Border::None;
    }

    // How the view places a shown slot: left-side outer shapes sit 3 units right and are 28 wide,
    // right-side outer shapes 3 units left and 28 wide; every other shape keeps its place and width.
    static float OffsetX(Border shape);
    static bool IsNarrow(Border shape);
};

}  // namespace pomerel

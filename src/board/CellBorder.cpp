/*
 * Stores the outline shapes of one cell and tells how far each shape shifts when drawn.
 */
#include "board/CellBorder.h"

namespace pomerel {

void CellBorder::SetBorder(Direction direction, Border borderType) {
    // A None border leaves the slot's earlier shape in place instead of clearing it.
    if (borderType == Border::None || direction == Direction::None) return;
    images[static_cast<int>(direction) - 1] = borderType;
}

void CellBorder::RemoveUnused() {
    // Run this after the last SetBorder: a slot filled later stays marked as removed.
    for (size_t i = 0; i < images.size(); ++i) removed[i] = images[i] == Border::None;
}

float CellBorder::OffsetX(Border shape) {
    switch (shape) {
        case Border::OuterLeftBottom:
        case Border::OuterLeft:
        case Border::OuterLeftTop:
            return 3;
        case Border::OuterRightBottom:
        case Border::OuterRight:
        case Border::OuterRightTop:
            return -3;
        default:
            return 0;
    }
}

bool CellBorder::IsNarrow(Border shape) {
    // Any shape given an offset in OffsetX becomes narrow too.
    return OffsetX(shape) != 0;
}

}  // namespace pomerel

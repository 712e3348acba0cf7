/*
 * Gives outer outline shapes their sideways shift from one switch, and takes narrowness from that
 * shift, so a shape is narrow exactly when it moves.
 */
#include "board/CellBorder.h"

namespace pomerel {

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
    return OffsetX(shape) != 0;
}

}  // namespace pomerel

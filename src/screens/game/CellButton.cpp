#include "screens/game/CellButton.h"

#include "board/Cell.h"

namespace pomerel {

CellButton::CellButton(Cell& cell) : Node("CellButton"), cell_(cell) {
    raycastTarget = true;
}

void CellButton::OnPointerClick(const PointerEvent&) {
    Cell::OnCellTouched.Raise(cell_);
}

}  // namespace pomerel

/*
 * Passes a click on the button to the board's OnCellTouched event, with the button's own cell.
 */
#include "screens/game/CellButton.h"

#include "board/Board.h"

namespace pomerel {

CellButton::CellButton(Board& board, Cell& cell) : Node("CellButton"), board_(board), cell_(cell) {
    raycastTarget = true;
}

void CellButton::OnPointerClick(const PointerEvent&) {
    board_.OnCellTouched.Raise(cell_);
}

}  // namespace pomerel

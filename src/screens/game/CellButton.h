#pragma once

#include "engine/Node.h"

namespace pomerel {

class Board;
class Cell;

// The invisible button over one cell: a press and a release on it is a tap on the cell, raised on
// the board's own channel.
class CellButton : public Node {
public:
    CellButton(Board& board, Cell& cell);
    bool OnPointerDown(const PointerEvent&) override { return true; }
    void OnPointerClick(const PointerEvent&) override;

private:
    Board& board_;
    Cell& cell_;
};

}  // namespace pomerel

#pragma once

#include "engine/Node.h"

namespace pomerel {

class Cell;

// The invisible button over one cell: a press and a release on it is a tap on the cell.
class CellButton : public Node {
public:
    explicit CellButton(Cell& cell);
    bool OnPointerDown(const PointerEvent&) override { return true; }
    void OnPointerClick(const PointerEvent&) override;

private:
    Cell& cell_;
};

}  // namespace pomerel

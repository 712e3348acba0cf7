#pragma once

#include <cstddef>
#include <vector>

#include "board/Grouping.h"

namespace pomerel {

class Cell;

// One tappable group of a board's cells, as the last grouping found it.  Its size, its first cell
// and whether it holds a cell are known at once; the order in which it breaks is worked out on the
// first ask and kept (most groups are never tapped).  It names the board's cells, so it is good as
// long as the board is.
class CellGroup {
public:
    CellGroup() = default;
    // The group found by a grouping of the board whose cells start at `board`.
    CellGroup(Cell* board, const Grouping::Group& group) { Reset(board, group); }
    // A group of the one cell, as an action item makes on the cell it takes.
    static CellGroup OfOne(Cell* board, int cell);

    // Makes this the group found by a grouping, keeping the room of its order for reuse.
    void Reset(Cell* board, const Grouping::Group& group);

    size_t size() const { return group_.size; }
    bool empty() const { return group_.size == 0; }
    // The first cell of the order (the one a bot or a test taps), without working the order out.
    Cell* front() const;
    // The group's cells in the order the group breaks.
    const std::vector<Cell*>& Members() const;
    std::vector<Cell*>::const_iterator begin() const { return Members().begin(); }
    std::vector<Cell*>::const_iterator end() const { return Members().end(); }
    Cell* operator[](size_t k) const { return Members()[k]; }

    bool Contains(const Cell& cell) const;
    bool IsItemGroup() const { return group_.item; }
    // The group's cells (x + 9 y).
    CellSet Cells() const { return group_.cells; }

private:
    Cell* board_ = nullptr;
    Grouping::Group group_;
    mutable std::vector<Cell*> members_;  // the order, once asked for (a group has a cell at least)
};

}  // namespace pomerel

/*
 * Ties a grouping's result, which holds cell numbers, to one board's cell array. A number added to
 * the base pointer gives the cell. Members fills the breaking order on demand, and Reset empties
 * it for the next group.
 */
#include "board/CellGroup.h"

#include <array>
#include <cstdint>

#include "board/Cell.h"

namespace pomerel {

CellGroup CellGroup::OfOne(Cell* board, int cell) {
    // A lone cell breaks as an item group does, from itself.
    return CellGroup(board, {CellSet::Of(cell), static_cast<uint8_t>(cell), 1, true});
}

void CellGroup::Reset(Cell* board, const Grouping::Group& group) {
    board_ = board;
    group_ = group;
    members_.clear();
}

Cell* CellGroup::front() const { return board_ + Grouping::FirstInOrder(group_); }

const std::vector<Cell*>& CellGroup::Members() const {
    if (members_.empty()) {
        std::array<uint8_t, Grouping::kCells> order;
        Grouping::Order(group_, order.data());
        members_.resize(group_.size);
        for (size_t k = 0; k < members_.size(); ++k) members_[k] = board_ + order[k];
    }
    // Reset empties this same list, so a loop over it must end first.
    return members_;
}

bool CellGroup::Contains(const Cell& cell) const {
    // Compared as addresses: the cell may be another board's.
    const auto at = reinterpret_cast<uintptr_t>(&cell), start = reinterpret_cast<uintptr_t>(board_);
    if (!board_ || at < start || at >= start + Grouping::kCells * sizeof(Cell)) return false;
    // A cell 20 places past the start is number 20: x 2, y 2.
    return group_.cells.Has(static_cast<int>((at - start) / sizeof(Cell)));
}

}  // namespace pomerel

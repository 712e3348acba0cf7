// Finding the tappable groups and showing their hints.
#include <algorithm>

#include "board/Board.h"

namespace pomerel {

Board::Around Board::GetAroundCells(const Cell& cell) {
    Around around;
    const int x = cell.IndexX, y = cell.IndexY;
    auto add = [&](int index) {
        if (index >= 0 && index < static_cast<int>(cells.size())) around.cell[around.count++] = &cells[index];
    };
    if (x > 0) add(x - 1 + 9 * y);
    if (x <= 7) add(x + 1 + 9 * y);
    if (y > 0) add(x + 9 * (y - 1));
    if (y <= 7) add(x + 9 * (y + 1));
    return around;
}

void Board::UngroupBlocks() {
    cellGroups.clear();
    ClearGroupMarks();
}

void Board::ClearGroupMarks() {
    ClearHints();
    for (auto& cell : cells) cell.ResetHitDelay();
}

void Board::ClearHints() {
    // Only blocks still on the board lose their hint; one already taken off keeps its picture.
    for (auto* block : hinted) {
        if (block->listIndex >= 0) block->SetMatchHint(ItemType::None);
    }
    hinted.clear();
}

void Board::ScanForGroups(Grouping::Keys& keys) const {
    for (size_t i = 0; i < cells.size(); ++i) keys[i] = KeyOf(cells[i]);
}

bool Board::MakeBlockGroups() {
    // As UngroupBlocks, but the groups are filled again in place (each keeps the room of its order),
    // and the cells' pending hits are cleared in the same pass that reads their keys.
    ClearHints();
    Cell* const all = cells.data();
    grouping.Clear();
    for (int i = 0; i < Grouping::kCells; ++i) {
        all[i].ResetHitDelay();
        grouping.Put(i, KeyOf(all[i]));
    }
    grouping.Find();
    const size_t count = static_cast<size_t>(grouping.Count());
    cellGroups.resize(count);
    bool itemMove = false;
    size_t largest = 0;
    for (size_t g = 0; g < count; ++g) {
        const Grouping::Group& found = grouping.At(static_cast<int>(g));
        cellGroups[g].Reset(cells.data(), found);
        const size_t n = found.size;
        largest = std::max(largest, n);
        if (found.item) {
            itemMove = true;
            if (n > 1) {
                found.cells.ForEach([&](int i) { cells[static_cast<size_t>(i)].Block->ShowConnectedParticle(); });
            } else {
                cells[found.first].Block->HideConnectedParticle();
            }
            continue;
        }
        const ItemType hint = n >= 9   ? ItemType::Rainbow
                              : n >= 7 ? ItemType::Bomb
                              : n >= 5 ? ItemType::RocketH
                                       : ItemType::None;
        if (hint == ItemType::None) continue;
        found.cells.ForEach([&](int i) {
            SolidBlock* block = cells[static_cast<size_t>(i)].Block;
            block->SetMatchHint(hint);
            hinted.push_back(block);
        });
    }
    return itemMove || largest > 1;
}

CellGroup* Board::FindGroup(const Cell& cell) {
    // Groups never share a cell, so the group that holds it is the only one.
    if (!Owns(cell)) return nullptr;
    const int index = static_cast<int>(&cell - cells.data());
    for (auto& group : cellGroups) {
        if (group.Cells().Has(index)) return &group;
    }
    return nullptr;
}

}  // namespace pomerel

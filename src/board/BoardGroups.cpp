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
    // The groups' lists are kept for the next grouping, which happens after every move.
    for (auto& members : cellGroups) {
        members.clear();
        spareGroups.push_back(std::move(members));
    }
    cellGroups.clear();
    ClearGroupMarks();
}

void Board::ClearGroupMarks() {
    ClearHints();
    for (auto& cell : cells) cell.ResetHitDelay();
}

void Board::ClearHints() {
    groupOf.fill(-1);
    // Only blocks still on the board lose their hint; one already taken off keeps its picture.
    for (auto* block : hinted) {
        if (block->listIndex >= 0) block->SetMatchHint(ItemType::None);
    }
    hinted.clear();
}

void Board::ScanForGroups(GroupCache::Keys& keys) const {
    // Read once per grouping, so the gathering looks at one small array rather than at every block
    // four times.
    for (size_t i = 0; i < cells.size(); ++i) keys[i] = KeyOf(cells[i]);
}

bool Board::MakeBlockGroups() {
    // As UngroupBlocks, but the lists stay where they are to be filled again, and the cells' pending
    // hits are cleared in the same pass that reads their keys.
    ClearHints();
    for (size_t i = 0; i < cells.size(); ++i) {
        Cell& cell = cells[i];
        cell.ResetHitDelay();
        groupKeys[i] = KeyOf(cell);
    }
    groupCache.Update(groupKeys);
    const size_t count = static_cast<size_t>(groupCache.Count());
    while (cellGroups.size() > count) {
        cellGroups.back().clear();
        spareGroups.push_back(std::move(cellGroups.back()));
        cellGroups.pop_back();
    }
    bool itemMove = false;
    size_t largest = 0;
    for (size_t g = 0; g < count; ++g) {
        if (g == cellGroups.size()) {
            if (spareGroups.empty()) {
                cellGroups.emplace_back();
            } else {
                cellGroups.push_back(std::move(spareGroups.back()));
                spareGroups.pop_back();
            }
        }
        std::vector<Cell*>& members = cellGroups[g];
        const auto cellsOfGroup = groupCache.Members(static_cast<int>(g));
        members.resize(cellsOfGroup.size());
        for (size_t k = 0; k < cellsOfGroup.size(); ++k) {
            members[k] = &cells[cellsOfGroup[k]];
            groupOf[cellsOfGroup[k]] = static_cast<int>(g);
        }
        const size_t n = members.size();
        largest = std::max(largest, n);
        if (groupKeys[cellsOfGroup.front()] == GroupCache::kItemGroup) {
            itemMove = true;
            if (n > 1) {
                for (Cell* member : members) member->Block->ShowConnectedParticle();
            } else {
                members.front()->Block->HideConnectedParticle();
            }
            continue;
        }
        const ItemType hint = n >= 9   ? ItemType::Rainbow
                              : n >= 7 ? ItemType::Bomb
                              : n >= 5 ? ItemType::RocketH
                                       : ItemType::None;
        if (hint == ItemType::None) continue;
        for (Cell* member : members) {
            member->Block->SetMatchHint(hint);
            hinted.push_back(member->Block);
        }
    }
    return itemMove || largest > 1;
}

std::vector<Cell*>* Board::FindGroup(const Cell& cell) {
    // The last grouping's answer, when the groups have not been changed since (a combination takes
    // its group out, an action item makes one of its own).  Groups never share a cell, so the group
    // that holds it is the only one.
    const int known = Owns(cell) ? groupOf[static_cast<size_t>(cell.IndexX + 9 * cell.IndexY)] : -1;
    if (known >= 0 && known < static_cast<int>(cellGroups.size())) {
        auto& members = cellGroups[static_cast<size_t>(known)];
        if (std::find(members.begin(), members.end(), &cell) != members.end()) return &members;
    }
    for (auto& members : cellGroups) {
        for (Cell* member : members) {
            if (member == &cell) return &members;
        }
    }
    return nullptr;
}

}  // namespace pomerel

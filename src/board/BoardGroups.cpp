// Finding the tappable groups and showing their hints.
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
    for (auto* block : blocks) {
        block->IsGrouped = false;
        block->SetMatchHint(ItemType::None);
    }
    for (auto& cell : cells) cell.ResetHitDelay();
}

void Board::GetAroundBlocks(Cell& origin, std::vector<Cell*>& list) {
    const SolidBlock* from = origin.Block;
    Around around = GetAroundCells(origin);
    Cell* kept[4];
    int count = 0;
    for (Cell* next : around) {
        SolidBlock* block = next->Block;
        if (!block || block->IsGrouped || next->IsLocked()) continue;
        if (block->IsItem() != from->IsItem()) continue;
        if (!block->IsItem() && block->ColorIndex != from->ColorIndex) continue;
        block->IsGrouped = true;
        list.push_back(next);
        kept[count++] = next;
    }
    for (int i = 0; i < count; ++i) GetAroundBlocks(*kept[i], list);
}

bool Board::MakeBlockGroups() {
    UngroupBlocks();
    bool itemMove = false;
    size_t largest = 0;
    std::vector<Cell*> group;
    for (auto& cell : cells) {
        SolidBlock* block = cell.Block;
        if (!block || cell.IsLocked() || block->IsGrouped) continue;
        group.clear();
        if (block->IsItem()) {
            group.push_back(&cell);
            block->IsGrouped = true;
            itemMove = true;
        }
        GetAroundBlocks(cell, group);
        if (group.empty()) continue;
        largest = std::max(largest, group.size());
        if (spareGroups.empty()) {
            cellGroups.push_back(group);
        } else {
            cellGroups.push_back(std::move(spareGroups.back()));
            spareGroups.pop_back();
            cellGroups.back().assign(group.begin(), group.end());
        }
    }

    for (auto& members : cellGroups) {
        SolidBlock* first = members.front()->Block;
        if (first->IsItem()) {
            if (members.size() > 1) {
                for (Cell* member : members) member->Block->ShowConnectedParticle();
            } else {
                first->HideConnectedParticle();
            }
            continue;
        }
        const size_t n = members.size();
        const ItemType hint = n >= 9   ? ItemType::Rainbow
                              : n >= 7 ? ItemType::Bomb
                              : n >= 5 ? ItemType::RocketH
                                       : ItemType::None;
        if (hint == ItemType::None) continue;
        for (Cell* member : members) member->Block->SetMatchHint(hint);
    }
    return itemMove || largest > 1;
}

std::vector<Cell*>* Board::FindGroup(const Cell& cell) {
    for (auto& members : cellGroups) {
        for (Cell* member : members) {
            if (member == &cell) return &members;
        }
    }
    return nullptr;
}

}  // namespace pomerel

// Finding the tappable groups and showing their hints.
#include <algorithm>
#include <array>

#include "board/Board.h"

namespace pomerel {

namespace {

// Each cell's neighbours left, right, below and above (-1 past the edge), worked out once.
struct NeighbourTable {
    std::array<std::array<int, 4>, 81> at{};
    NeighbourTable() {
        for (int i = 0; i < 81; ++i) {
            const int x = i % 9, y = i / 9;
            at[static_cast<size_t>(i)] = {x > 0 ? i - 1 : -1, x < 8 ? i + 1 : -1, y > 0 ? i - 9 : -1,
                                          y < 8 ? i + 9 : -1};
        }
    }
};
const NeighbourTable kNeighbours;

}  // namespace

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
    groupOf.fill(-1);
    for (auto* block : blocks) block->SetMatchHint(ItemType::None);
    for (auto& cell : cells) cell.ResetHitDelay();
}

void Board::ScanForGroups(GroupScan& scan) {
    // Read once per grouping, so the flood fill below looks at one small array rather than at every
    // block four times.
    for (size_t i = 0; i < cells.size(); ++i) {
        const Cell& cell = cells[i];
        const SolidBlock* block = cell.Block;
        scan.joined[i] = false;
        if (!block || cell.IsLocked()) {
            scan.key[i] = kNoGroup;
        } else {
            scan.key[i] = block->IsItem() ? kItemGroup : block->ColorIndex;
        }
    }
}

void Board::GetAroundBlocks(int origin, std::vector<Cell*>& list, GroupScan& scan) {
    // Every cell's matching neighbours (left, right, below, above) join the list together, then each
    // of them is expanded in turn, depth first.  The order decides which block a group breaks first,
    // so it is kept exactly; a fixed stack of steps stands in for recursion, as this runs for the
    // whole board after every move.  A cell is expanded at most twice (the origin, which is not
    // marked before it is reached again, and once when it joins), so 82 steps always suffice.
    struct Step {
        int kept[4];
        int count;
        int next;
    };
    std::array<Step, 82> steps;
    const int key = scan.key[origin];
    int depth = 0;
    int at = origin;
    for (;;) {
        // Expand `at` into a new step: its neighbours that join, in the order left, right, below, above.
        Step& step = steps[depth++];
        step.count = 0;
        step.next = 0;
        for (int index : kNeighbours.at[static_cast<size_t>(at)]) {
            if (index < 0 || scan.key[index] != key || scan.joined[index]) continue;
            scan.joined[index] = true;
            list.push_back(&cells[index]);
            step.kept[step.count++] = index;
        }
        // Then the next kept cell of the deepest step that still has one.
        while (depth > 0 && steps[depth - 1].next == steps[depth - 1].count) --depth;
        if (depth == 0) return;
        Step& parent = steps[depth - 1];
        at = parent.kept[parent.next++];
    }
}

bool Board::MakeBlockGroups() {
    UngroupBlocks();
    bool itemMove = false;
    size_t largest = 0;
    GroupScan& scan = groupScan;
    ScanForGroups(scan);
    std::vector<Cell*>& group = groupBuffer;
    for (size_t i = 0; i < cells.size(); ++i) {
        Cell& cell = cells[i];
        if (scan.key[i] == kNoGroup || scan.joined[i]) continue;
        group.clear();
        if (scan.key[i] == kItemGroup) {
            group.push_back(&cell);
            scan.joined[i] = true;
            itemMove = true;
        }
        GetAroundBlocks(static_cast<int>(i), group, scan);
        if (group.empty()) continue;
        largest = std::max(largest, group.size());
        for (Cell* member : group)
            groupOf[static_cast<size_t>(member->IndexX + 9 * member->IndexY)] =
                static_cast<int>(cellGroups.size());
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

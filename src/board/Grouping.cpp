#include "board/Grouping.h"

#include <algorithm>

namespace pomerel {

namespace {

// Each cell's neighbours left, right, below and above, worked out once; past the edge stands cell
// 81, which no set holds.
constexpr int kOff = Grouping::kCells;
// The set of each cell with its neighbours is kept too: a group's first growth, from its lowest cell
// alone, is one look.
struct NeighbourTable {
    std::array<std::array<int, 4>, Grouping::kCells> at{};
    std::array<CellSet, Grouping::kCells> around{};
    NeighbourTable() {
        for (int i = 0; i < Grouping::kCells; ++i) {
            const int x = i % 9, y = i / 9;
            at[i] = {x > 0 ? i - 1 : kOff, x < 8 ? i + 1 : kOff, y > 0 ? i - 9 : kOff, y < 8 ? i + 9 : kOff};
            around[i] = CellSet::Of(i).Widened();
        }
    }
};
const NeighbourTable kNeighbours;

}  // namespace

void Grouping::Find(const Keys& keys) {
    Clear();
    for (int i = 0; i < kCells; ++i) Put(i, keys[static_cast<size_t>(i)]);
    Find();
}

void Grouping::Find() {
    // A plain block starts or joins a group only beside another of its colour; every item is one.
    // What is left are the cells some group holds, and each group is grown from its lowest one.
    std::array<CellSet, kSlots> within;
    within[kItemSlot] = SetOf(kItemSlot);
    CellSet open = within[kItemSlot];
    for (unsigned slot = kItemSlot + 1; slot < kSlots; ++slot) {
        const CellSet colour = SetOf(slot);
        within[slot] = colour & colour.Beside();
        open = open | within[slot];
    }
    count = 0;
    while (open.Any()) {
        const int first = open.Lowest();
        const unsigned slot = cellSlot[static_cast<size_t>(first)];
        const CellSet& grow = within[slot];
        CellSet cells = kNeighbours.around[static_cast<size_t>(first)] & grow;
        for (;;) {
            const CellSet grown = cells.Widened() & grow;
            if (grown == cells) break;
            cells = grown;
        }
        groups[static_cast<size_t>(count++)] = {cells, static_cast<uint8_t>(first),
                                                static_cast<uint8_t>(cells.Count()), slot == kItemSlot};
        open = open.Without(cells);
    }
}

void Grouping::Order(const Group& group, uint8_t* out) {
    // A stack of the cells still to follow stands in for recursion: a cell's new neighbours go on it
    // last first, so that the first comes off next.  Each neighbour is looked at without a branch:
    // it is written down, and kept only when it joins (four spare places in both lists for that).
    std::array<uint8_t, kCells + 4> stack, order;
    CellSet open = group.cells;
    int written = 0, top = 0;
    int at = group.first;
    if (group.item) {
        open = open.Without(CellSet::Of(at));
        order[static_cast<size_t>(written++)] = static_cast<uint8_t>(at);
    }
    for (;;) {
        uint8_t joined[4]{};
        int count = 0;
        for (const int next : kNeighbours.at[static_cast<size_t>(at)]) {
            const CellSet meets = CellSet::Of(next) & open;
            open = open.Without(meets);
            joined[count] = static_cast<uint8_t>(next);
            count += meets.Any();
        }
        for (int k = 0; k < 4; ++k) {
            order[static_cast<size_t>(written + k)] = joined[k];
            stack[static_cast<size_t>(top + k)] = joined[(count - 1 - k) & 3];
        }
        written += count;
        top += count;
        if (top == 0) break;
        at = stack[static_cast<size_t>(--top)];
    }
    std::copy_n(order.begin(), written, out);
}

int Grouping::FirstInOrder(const Group& group) {
    if (group.item) return group.first;
    const int right = group.first + 1;
    return group.first % 9 < 8 && group.cells.Has(right) ? right : group.first + 9;
}

bool Grouping::HasMove(const Keys& keys) {
    for (int i = 0; i < kCells; ++i) {
        const int key = keys[i];
        if (key == kItemGroup) return true;
        if (key == kNoGroup) continue;
        if (i % 9 < 8 && keys[i + 1] == key) return true;
        if (i < kCells - 9 && keys[i + 9] == key) return true;
    }
    return false;
}

}  // namespace pomerel

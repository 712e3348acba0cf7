#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "board/CellSet.h"

namespace pomerel {

// The board's tappable groups.  Each cell has a key: what it can join (kNoGroup, kItemGroup, or a
// plain block's colour).  A group is the cells of one key that touch: items of any number, plain
// blocks two or more.  Groups are found as sets of cells, grown from their lowest cell by shifts of
// the whole set until it stops growing; the order in which a group breaks is worked out only for the
// groups that are asked for it (the tapped one, a bot's), as it depends on nothing but the group's own
// cells.  The groups are listed by their lowest cell.
class Grouping {
public:
    static constexpr int kCells = CellSet::kCells;
    static constexpr int kNoGroup = -2;
    static constexpr int kItemGroup = -1;
    // Plain colours a key may name (the board's are 1-6).
    static constexpr int kMaxColor = 15;
    using Keys = std::array<int, kCells>;

    struct Group {
        CellSet cells;
        uint8_t first = 0;  // its lowest cell
        uint8_t size = 0;
        bool item = false;  // a group of items, which breaks from its first cell
    };

    // Finds the groups of the board of these keys.
    void Find(const Keys& keys);
    int Count() const { return count; }
    const Group& At(int group) const { return groups[static_cast<size_t>(group)]; }

    // Writes the group's cells in the order the group breaks into `out` (room for its size): from its
    // first cell, each cell's neighbours of the group not yet met join in the order left, right, below,
    // above, then each of those is followed in turn, depth first.  An item group's first cell comes
    // first; a plain group's is met again from its first neighbour.
    static void Order(const Group& group, uint8_t* out);
    // The first cell of that order, without working it out: an item group's first cell, or else the
    // first cell's neighbour to its right or above (nothing of the group is left of or below its
    // lowest cell).
    static int FirstInOrder(const Group& group);

    // Whether the keys make a move: an item, or two cells of one colour side by side (what a grouping
    // would find a group in, without finding any).
    static bool HasMove(const Keys& keys);

private:
    std::array<Group, kCells> groups{};
    int count = 0;
};

}  // namespace pomerel

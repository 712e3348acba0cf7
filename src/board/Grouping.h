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
    // The plain colours a key may name (the board's are 1-6); a higher key joins nothing.
    static constexpr int kMaxColor = 6;
    using Keys = std::array<int, kCells>;

    struct Group {
        CellSet cells;
        uint8_t first = 0;  // its lowest cell
        uint8_t size = 0;
        bool item = false;  // a group of items, which breaks from its first cell
    };

    // Finds the groups of the board of these keys.
    void Find(const Keys& keys);
    // The same in steps, for a caller that reads the keys one by one: Clear, Put every cell's key,
    // then Find.
    void Clear() { words.fill(0); }
    void Put(int cell, int key) {
        const unsigned slot = SlotOf(key);
        cellSlot[static_cast<size_t>(cell)] = static_cast<uint8_t>(slot);
        words[2 * slot + static_cast<unsigned>(cell >> 6)] |= uint64_t{1} << (cell & 63);
    }
    void Find();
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
    // The cells are sorted by key into sets, one a slot: 0 for a cell that joins nothing, 1 for
    // items, 2 on for the colours from 0.
    static constexpr int kSlots = kMaxColor + 3;
    static constexpr unsigned kItemSlot = kItemGroup + 2;
    static constexpr unsigned SlotOf(int key) {
        const unsigned slot = static_cast<unsigned>(key + 2);
        return slot < kSlots ? slot : 0;
    }
    CellSet SetOf(unsigned slot) const { return {words[2 * slot], words[2 * slot + 1]}; }

    std::array<uint64_t, 2 * kSlots> words{};  // each slot's set: cells 0-63, then 64-80
    std::array<uint8_t, kCells> cellSlot{};     // each cell's slot
    std::array<Group, kCells> groups{};
    int count = 0;
};

}  // namespace pomerel

#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace pomerel {

// The board's tappable groups as the last grouping found them, kept so that the next grouping
// gathers again only what the move changed.  Each cell has a key: what it can join (kNoGroup,
// kItemGroup, or a plain block's colour).  A group is the cells of one key that touch, gathered from
// its lowest cell, and its order (the order in which it breaks) depends on nothing but those cells.
// So a group comes out of a grouping exactly as before when none of its cells, and no neighbour of
// one, changed key; every other cell is gathered afresh.  The groups are listed by
// their lowest cell, as a grouping of the whole board lists them.
class GroupCache {
public:
    static constexpr int kCells = 81;
    static constexpr int kNoGroup = -2;
    static constexpr int kItemGroup = -1;
    using Keys = std::array<int, kCells>;

    // Groups the board of these keys (everything afresh the first time).
    void Update(const Keys& keys);

    int Count() const { return groupCount; }
    // The group's cells (indices x + 9 y) in the order the group breaks.
    std::span<const uint8_t> Members(int group) const {
        const Group& g = groups[current][static_cast<size_t>(group)];
        return {members[current].data() + g.offset, g.size};
    }

    // Whether the keys make a move: an item, or two cells of one colour side by side (what a
    // grouping would find a group in, without gathering any).
    static bool HasMove(const Keys& keys);

    // A set of cells, one bit a cell (x + 9 y): bits 0-63 in `low`, 64-80 in `high`.
    struct CellSet {
        uint64_t low = 0;
        uint64_t high = 0;
        constexpr void Add(int cell) {
            const uint64_t bit = uint64_t{1} << (cell & 63);
            low |= cell < 64 ? bit : 0;
            high |= cell < 64 ? 0 : bit;
        }
        bool Any() const { return (low | high) != 0; }
        CellSet operator|(CellSet other) const { return {low | other.low, high | other.high}; }
        constexpr CellSet operator&(CellSet other) const { return {low & other.low, high & other.high}; }
        // The set with every cell's left, right, lower and upper neighbours added.
        CellSet Widened() const;
    };

private:
    // The keys of the cells a grouping may still gather, one a cell and the one off the board: the
    // cell's key while it is to be gathered and has not joined a group, kTaken once it has (or when
    // it is not gathered afresh at all), so a gathering looks at one number per neighbour.
    static constexpr int kTaken = -4;
    using Open = std::array<int, kCells + 1>;

    struct Group {
        uint8_t first;   // its lowest cell, where the gathering starts
        uint8_t offset;  // where its cells start in `members`
        uint8_t size;
        CellSet cells;
    };

    // Gathers the group of the cell `origin` into `out`, in the order it breaks, marking its cells
    // taken in `open`; returns how many cells it wrote (0: the cell starts no group).  An item starts
    // a group of its own even alone; a plain block needs a neighbour of its colour.  The origin must be
    // the group's lowest cell not yet taken, as a grouping from the first cell on meets it.
    int Gather(int origin, Open& open, uint8_t* out) const;

    bool known = false;
    // What each cell could join at the last grouping, and after them kOffBoard, the key of the cell
    // every missing neighbour stands for.
    static constexpr int kOffBoard = -3;
    std::array<int, kCells + 1> keys{};
    // The groups in order of their first cell, and their cells group after group: two of each, the
    // last grouping's and the one being made.
    std::array<std::array<Group, kCells>, 2> groups{};
    // (Four spare entries: a gathering writes a cell's neighbours before it knows which join.)
    std::array<std::array<uint8_t, kCells + 4>, 2> members{};
    int current = 0;
    int groupCount = 0;
};

}  // namespace pomerel

#include "board/GroupCache.h"

#include <algorithm>
#include <bit>

namespace pomerel {

namespace {

constexpr GroupCache::CellSet AllBut(int column) {
    GroupCache::CellSet set{~uint64_t{0}, ~uint64_t{0}};
    for (int y = 0; y < 9; ++y) {
        const int cell = column + 9 * y;
        (cell < 64 ? set.low : set.high) &= ~(uint64_t{1} << (cell & 63));
    }
    return set;
}

// Each cell's neighbours left, right, below and above (kOff, the cell off the board, past the edge),
// worked out once.
constexpr int kOff = GroupCache::kCells;
struct NeighbourTable {
    std::array<std::array<int, 4>, 81> at{};
    NeighbourTable() {
        for (int i = 0; i < 81; ++i) {
            const int x = i % 9, y = i / 9;
            at[i] = {x > 0 ? i - 1 : kOff, x < 8 ? i + 1 : kOff, y > 0 ? i - 9 : kOff, y < 8 ? i + 9 : kOff};
        }
    }
};
const NeighbourTable kNeighbours;

// Calls fn with every cell of the set, in cell order.
template <class Fn>
void ForEach(GroupCache::CellSet set, Fn fn) {
    for (uint64_t bits = set.low; bits; bits &= bits - 1) fn(std::countr_zero(bits));
    for (uint64_t bits = set.high; bits; bits &= bits - 1) fn(64 + std::countr_zero(bits));
}

}  // namespace

bool GroupCache::HasMove(const Keys& keys) {
    for (int i = 0; i < kCells; ++i) {
        const int key = keys[i];
        if (key == kItemGroup) return true;
        if (key == kNoGroup) continue;
        if (i % 9 < 8 && keys[i + 1] == key) return true;
        if (i < kCells - 9 && keys[i + 9] == key) return true;
    }
    return false;
}

int GroupCache::Gather(int origin, Open& open, uint8_t* out) const {
    // Every cell's matching neighbours (left, right, below, above) join the list together, then each
    // of them is expanded in turn, depth first: the first and all it reaches before the second.  The
    // order decides which block a group breaks first, so it is kept exactly.  A stack of the cells
    // still to expand stands in for recursion: a cell's new neighbours go on it last first, so that
    // the first comes off next.  A cell goes on it once, when it joins (the origin is expanded before
    // it joins).  Each neighbour is looked at without a branch: it is written down, and kept only
    // when it joins.
    std::array<uint8_t, kCells + 4> stack;  // (four spare places: a cell's neighbours go on all at once)
    const int key = keys[origin];
    if (key == kNoGroup) return 0;
    int written = 0;
    if (key == kItemGroup) {
        // An item is a group even alone: it comes first, and is not reached again.
        open[origin] = kTaken;
        out[written++] = static_cast<uint8_t>(origin);
    }
    int top = 0;
    int at = origin;
    for (;;) {
        uint8_t kids[4]{};
        int count = 0;
        auto look = [&](int index) {
            const bool joins = open[index] == key;
            open[index] = joins ? kTaken : open[index];
            kids[count] = static_cast<uint8_t>(index);
            count += joins;
        };
        const auto& around = kNeighbours.at[at];
        look(around[0]);
        look(around[1]);
        look(around[2]);
        look(around[3]);
        // The new neighbours join the group in their order and go on the stack last first; the
        // places past `count` are written too, and overwritten by the next ones to go on.
        for (int k = 0; k < 4; ++k) {
            out[written + k] = kids[k];
            stack[top + k] = kids[(count - 1 - k) & 3];
        }
        written += count;
        top += count;
        if (top == 0) return written;
        at = stack[--top];
    }
}

GroupCache::CellSet GroupCache::CellSet::Widened() const {
    // Bit 64 is cell (1, 7); moving a set one row is a shift by 9 across the two words.
    constexpr uint64_t kHighCells = (uint64_t{1} << (kCells - 64)) - 1;
    // Every cell but those of the rightmost (x 8) or the leftmost (x 0) column, which must not spill
    // into the next row.
    constexpr CellSet notLast = AllBut(8), notFirst = AllBut(0);
    const CellSet rightward = *this & notLast, leftward = *this & notFirst;
    CellSet out = *this;
    out.low |= rightward.low << 1;
    out.high |= (rightward.high << 1) | (rightward.low >> 63);
    out.low |= (leftward.low >> 1) | (leftward.high << 63);
    out.high |= leftward.high >> 1;
    out.low |= low << 9;
    out.high |= (high << 9) | (low >> 55);
    out.low |= (low >> 9) | (high << 55);
    out.high |= high >> 9;
    out.high &= kHighCells;
    return out;
}

void GroupCache::Update(const Keys& now) {
    // Which cells are gathered afresh: every cell whose key changed, its neighbours, and every cell
    // of a group that one of those belongs to.  Nothing gathered afresh can reach any other cell: a
    // cell of the same key beside it would have been in its group already, or changed.
    CellSet redo{~uint64_t{0}, (uint64_t{1} << (kCells - 64)) - 1};
    CellSet changed;
    for (int i = 0; i < 64; ++i) {
        changed.low |= uint64_t{now[i] != keys[i]} << i;
        keys[i] = now[i];
    }
    for (int i = 64; i < kCells; ++i) {
        changed.high |= uint64_t{now[i] != keys[i]} << (i - 64);
        keys[i] = now[i];
    }
    keys[kCells] = kOffBoard;
    if (known) {
        const CellSet touched = changed.Widened();
        redo = touched;
        for (int g = 0; g < groupCount; ++g) {
            const CellSet cells = groups[current][g].cells;
            if ((cells & touched).Any()) redo = redo | cells;
        }
    }
    known = true;

    // The kept groups in their order, and the new ones gathered at their lowest cells in cell order,
    // merged by first cell.  Only the cells gathered afresh are open.
    Open open;
    open.fill(kTaken);
    ForEach(redo, [&](int i) { open[i] = keys[i]; });
    // The last grouping's lists are read from the other half of the double buffer.
    const std::array<Group, kCells>& before = groups[current];
    const auto& beforeMembers = members[current];
    const int beforeCount = groupCount;
    current ^= 1;
    std::array<Group, kCells>& after = groups[current];
    auto& afterMembers = members[current];
    groupCount = 0;
    int used = 0;
    auto add = [&](int first, int size, CellSet cells) {
        after[groupCount++] = {static_cast<uint8_t>(first), static_cast<uint8_t>(used), static_cast<uint8_t>(size),
                               cells};
        used += size;
    };
    int next = 0;  // the next group of `before` to look at
    auto keepUpTo = [&](int cell) {
        for (; next < beforeCount && before[next].first < cell; ++next) {
            const Group& kept = before[next];
            if ((kept.cells & redo).Any()) continue;
            std::copy_n(beforeMembers.begin() + kept.offset, kept.size, afterMembers.begin() + used);
            add(kept.first, kept.size, kept.cells);
        }
    };
    ForEach(redo, [&](int i) {
        if (open[i] == kTaken) return;
        keepUpTo(i);
        const int size = Gather(i, open, afterMembers.data() + used);
        if (size == 0) return;
        CellSet cells;
        for (int k = 0; k < size; ++k) cells.Add(afterMembers[used + k]);
        add(i, size, cells);
    });
    keepUpTo(kCells);
}

}  // namespace pomerel

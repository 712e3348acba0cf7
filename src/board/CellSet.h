#pragma once

#include <bit>
#include <cstdint>

namespace pomerel {

namespace cellset {
// The words of the set of every cell but those of one column: cells 0-63, then 64-80.
constexpr uint64_t AllButLow(int column) {
    uint64_t word = ~uint64_t{0};
    for (int cell = column; cell < 64; cell += 9) word &= ~(uint64_t{1} << cell);
    return word;
}
constexpr uint64_t AllButHigh(int column) {
    uint64_t word = ~uint64_t{0};
    for (int cell = column; cell < 81; cell += 9) {
        if (cell >= 64) word &= ~(uint64_t{1} << (cell - 64));
    }
    return word;
}
inline constexpr uint64_t kNotRightLow = AllButLow(8), kNotRightHigh = AllButHigh(8);
inline constexpr uint64_t kNotLeftLow = AllButLow(0), kNotLeftHigh = AllButHigh(0);
}  // namespace cellset

// A set of the board's 81 cells, one bit a cell (x + 9 y): cells 0-63 in `low`, 64-80 in `high`.
// Moving a set one cell sideways is a shift by one, one row a shift by nine across the two words.
struct CellSet {
    uint64_t low = 0;
    uint64_t high = 0;

    static constexpr int kCells = 81;

    static constexpr CellSet Of(int cell) {
        CellSet set;
        set.Add(cell);
        return set;
    }
    constexpr void Add(int cell) {
        const uint64_t bit = uint64_t{1} << (cell & 63);
        low |= cell < 64 ? bit : 0;
        high |= cell < 64 ? 0 : bit;
    }
    constexpr bool Has(int cell) const {
        return (((cell < 64 ? low : high) >> (cell & 63)) & 1) != 0;
    }
    constexpr bool Any() const { return (low | high) != 0; }
    constexpr int Count() const {
#if defined(__x86_64__) && !defined(__POPCNT__)
        // Without the processor's own count the library's is a call a word; both words are counted
        // at once here (a nibble's count fits four bits, a byte's two nibbles' eight).
        auto nibbles = [](uint64_t x) {
            x -= (x >> 1) & 0x5555555555555555u;
            return (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
        };
        const uint64_t sum = nibbles(low) + nibbles(high);
        const uint64_t bytes = (sum & 0x0f0f0f0f0f0f0f0fu) + ((sum >> 4) & 0x0f0f0f0f0f0f0f0fu);
        return static_cast<int>((bytes * 0x0101010101010101u) >> 56);
#else
        return std::popcount(low) + std::popcount(high);
#endif
    }
    // The set's lowest cell (the set must not be empty).
    constexpr int Lowest() const { return low ? std::countr_zero(low) : 64 + std::countr_zero(high); }

    constexpr CellSet operator|(CellSet other) const { return {low | other.low, high | other.high}; }
    constexpr CellSet operator&(CellSet other) const { return {low & other.low, high & other.high}; }
    constexpr CellSet Without(CellSet other) const { return {low & ~other.low, high & ~other.high}; }
    constexpr bool operator==(const CellSet&) const = default;

    // The cells beside the set's cells, left, right, below or above (the set's own only where they
    // are beside another of its cells).
    constexpr CellSet Beside() const {
        constexpr uint64_t kHighCells = (uint64_t{1} << (kCells - 64)) - 1;
        // A cell of the rightmost column (x 8) has nothing to its right, one of the leftmost (x 0)
        // nothing to its left: those do not move sideways, or they would spill into the next row.
        const CellSet rightward{low & cellset::kNotRightLow, high & cellset::kNotRightHigh};
        const CellSet leftward{low & cellset::kNotLeftLow, high & cellset::kNotLeftHigh};
        CellSet out;
        out.low = (rightward.low << 1) | (leftward.low >> 1) | (leftward.high << 63) | (low << 9) |
                  (low >> 9) | (high << 55);
        out.high = ((rightward.high << 1) | (rightward.low >> 63) | (leftward.high >> 1) | (high << 9) |
                    (low >> 55) | (high >> 9)) &
                   kHighCells;
        return out;
    }
    // The set with every cell beside it.
    constexpr CellSet Widened() const { return *this | Beside(); }

    // Calls fn with every cell of the set, in cell order.
    template <class Fn>
    void ForEach(Fn fn) const {
        for (uint64_t bits = low; bits; bits &= bits - 1) fn(std::countr_zero(bits));
        for (uint64_t bits = high; bits; bits &= bits - 1) fn(64 + std::countr_zero(bits));
    }
};

}  // namespace pomerel

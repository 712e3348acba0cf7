#pragma once

#include <array>
#include <cstdint>

namespace pomerel {

// The 64-bit Mersenne Twister: for the same seed, exactly the numbers of std::mt19937_64 (a test
// compares them), so every game played with it stays the same.  The state is renewed, and the whole
// block of 312 numbers tempered, in straight loops without branches, which the compiler turns into
// vector code; a draw is then an inline read of the next number: the board draws thousands of numbers
// a level.
class Twister64 {
public:
    explicit Twister64(uint64_t seed = 5489u) { Seed(seed); }

    void Seed(uint64_t seed) {
        state_[0] = seed;
        for (uint64_t i = 1; i < kSize; ++i)
            state_[i] = 6364136223846793005u * (state_[i - 1] ^ (state_[i - 1] >> 62)) + i;
        index_ = kSize;
    }

    uint64_t operator()() {
        if (index_ == kSize) Renew();
        return drawn_[index_++];
    }

private:
    static constexpr int kSize = 312;
    static constexpr int kShift = 156;

    static uint64_t Mix(uint64_t upper, uint64_t lower, uint64_t far) {
        const uint64_t y = (upper & 0xFFFFFFFF80000000u) | (lower & 0x7FFFFFFFu);
        return far ^ (y >> 1) ^ ((0 - (y & 1)) & 0xB5026F5AA96619E9u);
    }

    static uint64_t Temper(uint64_t x) {
        x ^= (x >> 29) & 0x5555555555555555u;
        x ^= (x << 17) & 0x71D67FFFEDA60000u;
        x ^= (x << 37) & 0xFFF7EEE000000000u;
        x ^= x >> 43;
        return x;
    }

    void Renew() {
        // Each loop runs an even number of times, so it is vectorised whole, without a scalar tail.
        for (int i = 0; i < kSize - kShift; ++i) state_[i] = Mix(state_[i], state_[i + 1], state_[i + kShift]);
        for (int i = kSize - kShift; i < kSize - 2; ++i)
            state_[i] = Mix(state_[i], state_[i + 1], state_[i + kShift - kSize]);
        state_[kSize - 2] = Mix(state_[kSize - 2], state_[kSize - 1], state_[kShift - 2]);
        state_[kSize - 1] = Mix(state_[kSize - 1], state_[0], state_[kShift - 1]);
        for (int i = 0; i < kSize; ++i) drawn_[i] = Temper(state_[i]);
        index_ = 0;
    }

    std::array<uint64_t, kSize> state_;
    std::array<uint64_t, kSize> drawn_{};  // the tempered numbers of the current state, drawn in order
    int index_ = kSize;
};

}  // namespace pomerel

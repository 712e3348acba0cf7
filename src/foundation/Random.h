#pragma once

#include <cstdint>

#include "foundation/Twister64.h"

namespace pomerel {

// The one seedable source behind every random draw of the game (colours, shuffles, rocket
// directions, spawner targets).  The same seed gives the same game on every machine: the draws use
// only the engine's raw output, never the standard distributions, whose results vary by library.
class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }

    void Seed(uint64_t seed) { engine_.Seed(seed); }

    // A whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // A number in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // A number in [0, 1].
    float Value();
    // An unbiased whole number in [0, bound); 0 when bound is 0.
    uint64_t Below(uint64_t bound);
    uint64_t Next() { return engine_(); }

    // The process-wide source.  Tests and the simulator seed it.
    static Random& Main();

private:
    Twister64 engine_;
};

}  // namespace pomerel

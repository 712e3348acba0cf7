#pragma once

#include <vector>

namespace pomerel {

// Frame times in milliseconds and what the report prints of them.
struct FrameReport {
    std::vector<double> milliseconds;
    double Percentile(double p) const;  // p in 0..100, nearest rank
    double Median() const { return Percentile(50); }
};

}  // namespace pomerel

/*
 * Computes nearest-rank percentiles on a sorted copy, keeping the recorded order.
 */
#include "app/FrameReport.h"

#include <algorithm>
#include <cmath>

namespace pomerel {

double FrameReport::Percentile(double p) const {
    if (milliseconds.empty()) return 0;
    std::vector<double> sorted = milliseconds;
    std::sort(sorted.begin(), sorted.end());
    const double rank = std::ceil(p / 100.0 * static_cast<double>(sorted.size()));
    // With 600 values, p 99 gives rank 594, index 593; p 0 is raised to rank 1.
    const size_t index = static_cast<size_t>(std::clamp(rank, 1.0, static_cast<double>(sorted.size()))) - 1;
    return sorted[index];
}

}  // namespace pomerel

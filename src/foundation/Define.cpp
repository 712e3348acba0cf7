#include "foundation/Define.h"

#include <cmath>

namespace pomerel {

std::string Define::numFormat(int64_t value) {
    // std::to_string ignores the C and C++ locales, so no separator can appear.
    return std::to_string(value);
}

std::string Define::numFormat(double value) {
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    const double rounded = std::round(value);  // half away from zero
    if (rounded == 0) return "0";              // no "-0"
    return numFormat(static_cast<int64_t>(rounded));
}

}  // namespace pomerel

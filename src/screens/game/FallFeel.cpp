#include "screens/game/FallFeel.h"

#include <array>
#include <cstddef>

namespace pomerel::FallFeel {

float CurveBlockDown(float t) {
    // Keys of the curve, joined by smooth steps so the piece never jerks.
    struct Key {
        float t, v;
    };
    static constexpr std::array<Key, 5> keys{
        {{0.f, 0.f}, {0.22f, -1.f}, {0.55f, 0.28f}, {0.8f, -0.06f}, {1.f, 0.f}}};
    if (t <= 0) return 0;
    if (t >= 1) return 0;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].t) {
            const float u = (t - keys[i - 1].t) / (keys[i].t - keys[i - 1].t);
            const float s = u * u * (3 - 2 * u);
            return keys[i - 1].v + (keys[i].v - keys[i - 1].v) * s;
        }
    }
    return 0;
}

}  // namespace pomerel::FallFeel

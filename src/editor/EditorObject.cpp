/*
 * Turns a panel's row of toggles into a colour number: the first toggle on picks the number at its
 * place, and none on gives 0.
 */
#include "editor/EditorObject.h"

namespace pomerel {

namespace {

template <size_t N>
int32_t FirstOn(const std::array<bool, N>& toggles, const std::array<int32_t, N>& colors) {
    for (size_t i = 0; i < N; ++i) {
        if (toggles[i]) return colors[i];
    }
    return 0;
}

}  // namespace

int32_t EditorObject::GrapeBoxColor(const std::array<bool, 4>& toggles) {
    return FirstOn<4>(toggles, {1, 3, 5, 6});
}

int32_t EditorObject::ToyBoxColor(const std::array<bool, 5>& toggles) {
    return FirstOn<5>(toggles, {1, 2, 3, 5, 6});
}

}  // namespace pomerel

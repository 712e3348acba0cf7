/*
 * Reads the stored flag afresh on each call and caches nothing: at 1, Scale(10) gives 2, otherwise
 * 10.
 */
#include "foundation/ReducedMotion.h"

#include "foundation/SettingsStore.h"

namespace pomerel {

bool ReducedMotion::IsOn() {
    return SettingsStore::Current().GetInt(kKey, 0) == 1;
}

void ReducedMotion::Set(bool on) {
    SettingsStore::Current().SetInt(kKey, on ? 1 : 0);
}

float ReducedMotion::Scale(float strength) {
    return IsOn() ? strength * kShare : strength;
}

}  // namespace pomerel

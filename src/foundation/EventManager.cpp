/*
 * Gates the light vibration pulse on a setting read afresh at each call.
 */
#include "foundation/EventManager.h"

#include "foundation/SettingsStore.h"
#include "foundation/Vibrator.h"

namespace pomerel {

void EventManager::Vibrate() {
    // A missing key counts as on.
    if (SettingsStore::Current().GetInt("IsVibrationOn", 1) != 1) return;
    Vibrator::Current().LightImpact();
}

}  // namespace pomerel

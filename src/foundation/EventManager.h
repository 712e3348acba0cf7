#pragma once

#include <functional>

#include "foundation/EventChannel.h"
#include "foundation/KelSingleton.h"

namespace pomerel {

class EventManager : public KelSingleton<EventManager> {
public:
    using CurrencyValueChangeEventHandler = std::function<void(bool animate)>;

    static inline EventChannel<bool> OnCurrencyValueChanged;

    static void CurrencyValueChanged(bool animate) { OnCurrencyValueChanged.Raise(animate); }

    // One light pulse, unless the player switched vibration off ("IsVibrationOn" other than 1).
    static void Vibrate();

private:
    friend class KelSingleton<EventManager>;
    EventManager() = default;
};

}  // namespace pomerel

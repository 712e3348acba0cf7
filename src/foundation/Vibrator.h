#pragma once

#include <memory>

namespace pomerel {

// The device's vibration service.  A desktop has none: the default one only counts the pulses it
// was asked for, which is what tests read.
class Vibrator {
public:
    virtual ~Vibrator() = default;
    // One light-impact pulse.
    virtual void LightImpact() { ++pulses; }

    int pulses = 0;

    static Vibrator& Current();
    static void Install(std::shared_ptr<Vibrator> vibrator);  // nullptr: back to the counting one
};

}  // namespace pomerel

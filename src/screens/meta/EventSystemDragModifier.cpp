/*
 * Turns a drag distance in centimetres into whole pixels, then into canvas units for the router.
 */
#include "screens/meta/EventSystemDragModifier.h"

#include <algorithm>
#include <cmath>

#include "engine/InputRouter.h"

namespace pomerel {

int EventSystemDragModifier::ThresholdPixels(float dotsPerInch) const {
    return static_cast<int>(dragThresholdCM * dotsPerInch / 2.54f);
}

void EventSystemDragModifier::Apply(InputRouter& input, float dotsPerInch, float pixelsPerUnit) const {
    if (dotsPerInch <= 0 || pixelsPerUnit <= 0) return;  // unknown density: keep the default
    // 0.5 cm at 160 dpi is 31.5, cut to 31 pixels; at 2 pixels per unit that gives 15.5.
    input.dragThreshold = std::max(1.f, static_cast<float>(ThresholdPixels(dotsPerInch)) / pixelsPerUnit);
}

}  // namespace pomerel

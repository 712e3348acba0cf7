#pragma once

namespace pomerel {

class InputRouter;

// Sets how far a finger must move before a press becomes a drag: `dragThresholdCM` on the screen,
// whatever its pixel density, so lists scroll as easily on a dense phone as on a desktop window.
class EventSystemDragModifier {
public:
    float dragThresholdCM = 0.5f;

    // `dotsPerInch` of the screen and its pixels per canvas unit (the window's scale).  The threshold
    // is whole pixels, as the input system counts them.
    void Apply(InputRouter& input, float dotsPerInch, float pixelsPerUnit) const;
    int ThresholdPixels(float dotsPerInch) const;
};

}  // namespace pomerel

#pragma once

#include <vector>

#include "engine/ScrollView.h"
#include "foundation/EventChannel.h"
#include "foundation/Timeline.h"

namespace pomerel {

// Makes a horizontal scroll view stop on whole pages: a drag ends on the nearest page, or on the
// next one over when flicked fast enough; NextPage steps on (wrapping round).
class ScrollRectSnap {
public:
    explicit ScrollRectSnap(ScrollView& scroll, int screens = 1);
    ~ScrollRectSnap();
    ScrollRectSnap(const ScrollRectSnap&) = delete;
    ScrollRectSnap& operator=(const ScrollRectSnap&) = delete;

    // Bound to the scroll view's drag events (the constructor does this) and to page buttons.
    void OnDrag();
    void DragEnd();
    void NextPage();

    EventChannel<int> OnSnapBegin;

    std::vector<float> points;
    int screens;
    float snapSpeed = 10;
    float inertiaCutoffMagnitude = 400;  // units a second
    float stepSize = 0;
    bool LerpH = false, LerpV = false;
    float targetH = 0, targetV = 0;
    bool snapInH = true, snapInV = true;
    bool dragInit = true;
    int dragStartNearest = 0;

    int FindNearest(float normalized) const;
    // One frame of snapping (run on the timeline while a snap is in progress).
    void Step(float frameSeconds);

private:
    void StartStepping();
    ScrollView* scroll_;
    WeakNode<ScrollView> alive_;
    Timeline::TimerId ticker_ = 0;
};

}  // namespace pomerel

/*
 * Turns the end of a drag, or a page button, into a target position and eases the scroll view
 * there frame by frame. Drag events and NextPage choose the target and set the lerp flags; a
 * single repeating timer then runs Step until both flags are down. A new drag clears the flags,
 * which stops the easing and lets the timer cancel itself on its next tick.
 */
#include "screens/meta/ScrollRectSnap.h"

#include <cmath>

namespace pomerel {

ScrollRectSnap::ScrollRectSnap(ScrollView& scroll, int pages)
    : screens(pages), scroll_(&scroll), alive_(&scroll) {
    scroll.inertia = true;
    // Page positions 0, 1/(n-1), ..., 1.  A single page (or none) sits at 0 and never snaps: the
    // pager needs two pages to mean anything.
    if (screens >= 2) {
        // Five pages give 0, 0.25, 0.5, 0.75 and 1, with a step of 0.25.
        for (int i = 0; i < screens; ++i)
            points.push_back(static_cast<float>(i) / static_cast<float>(screens - 1));
        stepSize = 1.f / static_cast<float>(screens - 1);
    } else {
        points.push_back(0);
    }
    scroll.onDrag = [this] { OnDrag(); };
    scroll.onEndDrag = [this] { DragEnd(); };
}

// The timer and both handlers capture this, so they must go before the object does. The scroll
// view may already be gone, hence the weak reference.
ScrollRectSnap::~ScrollRectSnap() {
    if (ticker_ != 0) Timeline::Main().Cancel(ticker_);
    if (ScrollView* s = alive_.Get()) s->onDrag = nullptr, s->onEndDrag = nullptr;
}

int ScrollRectSnap::FindNearest(float normalized) const {
    int best = 0;
    float distance = 1e9f;
    for (size_t i = 0; i < points.size(); ++i) {
        const float d = std::fabs(points[i] - normalized);
        // The strict comparison gives a tie to the lower page: 0.5 between two pages picks page 0.
        if (d < distance) distance = d, best = static_cast<int>(i);
    }
    return best;
}

void ScrollRectSnap::OnDrag() {
    if (!alive_) return;
    // Only the first drag event of a gesture records the starting page; DragEnd arms the flag
    // again.
    if (dragInit) {
        dragStartNearest = FindNearest(scroll_->HorizontalNormalized());
        dragInit = false;
    }
    LerpH = LerpV = false;
}

void ScrollRectSnap::DragEnd() {
    if (!alive_ || points.size() < 2) return;
    const float h = scroll_->HorizontalNormalized();
    int target = FindNearest(h);
    // The content moves opposite to the scroll: flicking left (content speed below 0) goes on.
    const Vector2 contentSpeed = scroll_->Velocity() * -1.f;
    // A flick counts only if the nearest page is still the starting one, so a long drag is not
    // pushed a page further. With five pages, starting on page 1 and released at 0.3 with content
    // speed -600, the target becomes page 2, at 0.5.
    if (target == dragStartNearest && contentSpeed.Length() > inertiaCutoffMagnitude) {
        if (contentSpeed.x < 0) {
            target = dragStartNearest + 1;
        } else if (contentSpeed.x > 1) {
            target = dragStartNearest - 1;
        }
        // A flick outwards from the first or last page would otherwise index past the list.
        target = std::clamp(target, 0, static_cast<int>(points.size()) - 1);
    }
    if (snapInH && h > 0 && h < 1) {
        LerpH = true;
        targetH = points[static_cast<size_t>(target)];
    }
    const float v = scroll_->VerticalNormalized();
    if (snapInV && scroll_->vertical && v > 0 && v < 1) {
        LerpV = true;
        targetV = points[static_cast<size_t>(target)];
    }
    dragInit = true;
    if (LerpH || LerpV) StartStepping();
    // Listeners hear the chosen page even when no easing was started.
    OnSnapBegin.Raise(target);
}

void ScrollRectSnap::NextPage() {
    if (!alive_) return;
    // Counts from where the content is now, not from a pending target: of five pages, a second
    // call at 0.1 on the way to 0.25 still picks page 1.
    int target = FindNearest(scroll_->HorizontalNormalized()) + 1;
    if (target >= static_cast<int>(points.size())) target = 0;
    if (snapInH) {
        LerpH = true;
        targetH = points[static_cast<size_t>(target)];
        StartStepping();
    }
    OnSnapBegin.Raise(target);
}

void ScrollRectSnap::StartStepping() {
    if (ScrollView* s = alive_.Get()) s->StopMovement();
    // A running timer picks up the new target by itself; a second one would double the speed.
    if (ticker_ != 0) return;
    ticker_ =
        Timeline::Main().Every(Timeline::kFrame, [this] { Step(static_cast<float>(Timeline::kFrame)); });
}

void ScrollRectSnap::Step(float dt) {
    ScrollView* s = alive_.Get();
    if (s == nullptr || (!LerpH && !LerpV)) {
        if (ticker_ != 0) Timeline::Main().Cancel(ticker_);
        // Zero marks the timer as gone, so the next snap can start a new one.
        ticker_ = 0;
        return;
    }
    // The share of the remaining distance covered this frame. At speed 10 and 0.02 seconds it is
    // 0.2, so 0 to 0.5 goes 0.1, 0.18 and on; the cap at 1 prevents overshoot.
    const float k = std::min(1.f, snapSpeed * dt);
    if (LerpH) {
        const float h = s->HorizontalNormalized();
        const float next = h + (targetH - h) * k;
        // Easing by a share of the distance only creeps closer, so the last 0.001 is closed by
        // setting the exact target.
        if (std::fabs(next - targetH) < 0.001f) {
            s->SetHorizontalNormalized(targetH);
            LerpH = false;
        } else {
            s->SetHorizontalNormalized(next);
        }
    }
    if (LerpV) {
        const float v = s->VerticalNormalized();
        const float next = v + (targetV - v) * k;
        if (std::fabs(next - targetV) < 0.001f) {
            s->SetVerticalNormalized(targetV);
            LerpV = false;
        } else {
            s->SetVerticalNormalized(next);
        }
    }
}

}  // namespace pomerel

/*
 * Funnels every way of moving the content into SetScroll, which clamps the offset, places the
 * content and reports a change. Drags, inertia steps and normalised positions all arrive there. A
 * drag also gathers a smoothed velocity, and when the finger lifts a repeating timer on the main
 * timeline carries it on until it fades or the content stops. StopMovement ends that timer on a
 * touch, a new drag or destruction.
 */
#include "engine/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/Input.h"

namespace pomerel {

ScrollView::ScrollView(std::string n) : Node(std::move(n)) {
    mask = true;
    raycastTarget = true;
    content_ = Create<Node>("Content");
    content_->anchorMin = content_->anchorMax = {0, 1};
    content_->pivot = {0, 1};
}

ScrollView::~ScrollView() {
    // The inertia timer's call holds a bare `this`, so it must be cancelled before the view goes.
    StopMovement();
}

Vector2 ScrollView::ScrollRange() {
    UpdateLayoutFromParent();
    const Vector2 view = RectSize();
    const Vector2 content = content_->RectSize();
    // A view 400 high over content 1000 high gives 600. Content smaller than the view gives 0,
    // which keeps the upper bound of the clamp from falling below the lower one.
    return {std::max(0.f, content.x - view.x), std::max(0.f, content.y - view.y)};
}

void ScrollView::SetScroll(Vector2 s) {
    const Vector2 range = ScrollRange();
    s.x = horizontal ? std::clamp(s.x, 0.f, range.x) : 0.f;
    s.y = vertical ? std::clamp(s.y, 0.f, range.y) : 0.f;
    // Compared after clamping, so pushing against an end calls no listener. The new offset is
    // stored and applied before onScrolled runs, so a listener reads the current state.
    const bool moved = !(s == scroll_);
    scroll_ = s;
    Apply();
    if (moved && onScrolled) onScrolled();
}

void ScrollView::Apply() {
    // Scrolling down the list moves the content up.
    content_->position = {-scroll_.x, scroll_.y};
}

float ScrollView::HorizontalNormalized() {
    const float range = ScrollRange().x;
    return range > 0 ? scroll_.x / range : 0.f;
}

float ScrollView::VerticalNormalized() {
    const float range = ScrollRange().y;
    // Flipped, as 1 is the top: with a range of 600, a scroll of 150 reads 0.75. Content that fits
    // reads 1.
    return range > 0 ? 1 - scroll_.y / range : 1.f;
}

void ScrollView::SetHorizontalNormalized(float value) {
    SetScroll({value * ScrollRange().x, scroll_.y});
}
void ScrollView::SetVerticalNormalized(float value) {
    SetScroll({scroll_.x, (1 - value) * ScrollRange().y});
}

bool ScrollView::OnPointerDown(const PointerEvent&) {
    StopMovement();  // a finger on a moving list stops it
    return true;
}

void ScrollView::OnBeginDrag(const PointerEvent& e) {
    StopMovement();
    lastDragTime_ = e.time;
    if (onBeginDrag) onBeginDrag();
}

void ScrollView::OnDrag(const PointerEvent& e) {
    // The finger's motion in the view's own units (the view may be scaled).
    const Vector2 a = WorldToLocal(e.position - e.delta), b = WorldToLocal(e.position);
    const Vector2 d = b - a;
    // The content follows the finger: 10 units up add 10 to scroll y, 10 units to the right take
    // 10 from scroll x.
    SetScroll({scroll_.x - d.x, scroll_.y + d.y});
    // The floor avoids dividing by zero when two events carry the same time.
    const double dt = std::max(1e-3, e.time - lastDragTime_);
    lastDragTime_ = e.time;
    const Vector2 v{static_cast<float>(-d.x / dt), static_cast<float>(d.y / dt)};
    velocity_ = Lerp(velocity_, v, 0.5f);  // smoothed, as a finger's speed is noisy
    if (onDrag) onDrag();
}

void ScrollView::OnEndDrag(const PointerEvent&) {
    // The listener runs before the velocity is tested, so if it calls StopMovement no inertia
    // starts.
    if (onEndDrag) onEndDrag();
    if (!inertia || (std::fabs(velocity_.x) < 1 && std::fabs(velocity_.y) < 1)) {
        velocity_ = {};
        return;
    }
    // Timer id 0 means no timer is running.
    if (inertiaTimer_ == 0)
        inertiaTimer_ = Timeline::Main().Every(Timeline::kFrame, [this] { StepInertia(); });
}

void ScrollView::StepInertia() {
    const float dt = static_cast<float>(Timeline::kFrame);
    const Vector2 before = scroll_;
    SetScroll(scroll_ + velocity_ * dt);
    // Raising the rate to dt makes the loss per second independent of the frame length: at 0.135,
    // a speed of 1000 is about 135 one second later.
    velocity_ = velocity_ * std::pow(decelerationRate, dt);
    // An unchanged offset means the content is at an end, or the velocity lies only along a
    // switched-off axis.
    const bool stuck = before == scroll_;
    if (stuck || (std::fabs(velocity_.x) < 1 && std::fabs(velocity_.y) < 1)) StopMovement();
}

void ScrollView::StopMovement() {
    velocity_ = {};
    if (inertiaTimer_ != 0) Timeline::Main().Cancel(inertiaTimer_);
    inertiaTimer_ = 0;
}

}  // namespace pomerel

#pragma once

#include <functional>

#include "engine/Node.h"
#include "foundation/Timeline.h"

namespace pomerel {

// A clipped window onto a larger content node, moved by dragging, with inertia after the finger
// lets go.  The content hangs from the top-left corner; its size is set by whoever fills it.
// Normalised positions run 0..1: horizontal 0 is the left end, vertical 1 is the top.
class ScrollView : public Node {
public:
    explicit ScrollView(std::string name = {});
    ~ScrollView() override;

    Node* Content() { return content_; }
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;  // the share of speed kept after one second

    Vector2 ScrollRange();  // how far the content can move on each axis
    Vector2 Scroll() const { return scroll_; }
    void SetScroll(Vector2 scroll);  // clamped to the range
    float HorizontalNormalized();
    float VerticalNormalized();
    void SetHorizontalNormalized(float value);
    void SetVerticalNormalized(float value);
    Vector2 Velocity() const { return velocity_; }
    void StopMovement();

    // Called whenever the content moves (recycling lists rebind their cells here).
    std::function<void()> onScrolled;
    // Drag notifications for helpers such as the paging snapper.
    std::function<void()> onBeginDrag, onDrag, onEndDrag;

    bool OnPointerDown(const PointerEvent&) override;
    bool WantsDrag() const override { return true; }
    void OnBeginDrag(const PointerEvent&) override;
    void OnDrag(const PointerEvent&) override;
    void OnEndDrag(const PointerEvent&) override;

private:
    void Apply();
    void StepInertia();
    Node* content_;
    Vector2 scroll_;
    Vector2 velocity_;
    double lastDragTime_ = 0;
    Timeline::TimerId inertiaTimer_ = 0;
};

}  // namespace pomerel

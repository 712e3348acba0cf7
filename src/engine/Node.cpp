/*
 * Keeps the scene tree: ownership of children, placement, drawing and hit testing. Layout runs
 * from the parent down and stores each node's world transform and rectangle, which drawing and hit
 * testing then read, so a moved node needs a layout pass before either sees the change. Both walk
 * the same sorted list of children, drawing forwards and hit testing backwards, so that what is
 * seen on top is also reached first.
 */
#include "engine/Node.h"

#include <algorithm>

#include "engine/Renderer.h"
#include "engine/TweenManager.h"
#include "foundation/Timeline.h"

namespace pomerel {

Node::Node(std::string n) : name(std::move(n)) {}

Node::~Node() {
    // Tweens check the life token, but dropping them now keeps the manager's list short.
    if (TweenManager::HasInstance()) TweenManager::Instance().KillTarget(this);
}

void Node::AddNode(std::unique_ptr<Node> child) {
    if (!child) return;
    child->parent_ = this;
    children_.push_back(std::move(child));
    orderDirty_ = true;
}

std::unique_ptr<Node> Node::Detach(Node* child) {
    auto it =
        std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<Node> out = std::move(*it);
    children_.erase(it);
    out->parent_ = nullptr;
    // The draw order still holds the raw pointer of the child taken out; this flag forces a
    // rebuild before the list is walked again.
    orderDirty_ = true;
    return out;
}

void Node::SetParent(Node* newParent) {
    // A node without a parent is not moved, as there is no owner here to take it from.
    if (newParent == parent_ || newParent == nullptr || parent_ == nullptr) return;
    auto self = parent_->Detach(this);
    newParent->AddNode(std::move(self));
}

Node* Node::Find(std::string_view childName) {
    for (auto& child : children_) {
        if (child->name == childName && !child->destroyed_) return child.get();
        if (Node* found = child->Find(childName)) return found;
    }
    return nullptr;
}

// A node counts as its own ancestor, and null has none.
bool Node::IsAncestorOf(const Node* other) const {
    for (const Node* n = other; n != nullptr; n = n->parent_) {
        if (n == this) return true;
    }
    return false;
}

void Node::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    active = false;
    // The node may go earlier, for example with its parent; the handle then yields null and the
    // delayed call does nothing.
    WeakNode<Node> self(this);
    After(0, [self] {
        if (Node* node = self.Get()) node->DestroyImmediate();
    });
}

void Node::DestroyImmediate() {
    // A root has no owning parent to release it, so nothing happens to it here.
    if (parent_ != nullptr) {
        auto keep = parent_->Detach(this);  // destroyed when `keep` goes out of scope
    }
}

bool Node::ActiveInHierarchy() const {
    for (const Node* n = this; n != nullptr; n = n->parent_) {
        if (!n->active) return false;
    }
    return true;
}

Vector2 Node::WorldCenter() const {
    const Rect r = LocalRect();
    return world_.Apply({r.x + r.width / 2, r.y + r.height / 2});
}

void Node::UpdateLayout(const Affine& parentWorld, Vector2 parentSize, Vector2 parentPivot) {
    parentWorld_ = parentWorld, parentSize_ = parentSize, parentPivot_ = parentPivot;
    const Vector2 parentMin{-parentPivot.x * parentSize.x, -parentPivot.y * parentSize.y};
    const Vector2 aMin{parentMin.x + anchorMin.x * parentSize.x, parentMin.y + anchorMin.y * parentSize.y};
    const Vector2 aMax{parentMin.x + anchorMax.x * parentSize.x, parentMin.y + anchorMax.y * parentSize.y};
    // With equal anchors the span is zero and the rectangle is just `size`. Stretched with zero
    // inset in a 720 wide parent, the span runs from -360 to 360 and gives 720.
    rectSize_ = {aMax.x - aMin.x + size.x, aMax.y - aMin.y + size.y};
    // The anchor point the position counts from: the anchored span, picked at the pivot.
    const Vector2 anchorPoint{aMin.x + (aMax.x - aMin.x) * pivot.x, aMin.y + (aMax.y - aMin.y) * pivot.y};
    world_ = parentWorld * Affine::TRS(anchorPoint + position, rotation, scale);
    // Inactive children keep the results of their last layout until they are active in a later
    // pass.
    for (auto& child : children_) {
        if (child->active) child->UpdateLayout(world_, rectSize_, pivot);
    }
}

void Node::UpdateLayoutFromParent() {
    if (parent_ != nullptr) {
        UpdateLayout(parent_->world_, parent_->rectSize_, parent_->pivot);
    } else {
        UpdateLayout(parentWorld_, parentSize_, parentPivot_);
    }
}

void Node::SortChildrenIfNeeded() {
    if (!orderDirty_) {
        // A sort order changed by a tween or a screen is caught here without any bookkeeping.
        for (size_t i = 1; i < drawOrder_.size(); ++i) {
            if (drawOrder_[i - 1]->sortOrder > drawOrder_[i]->sortOrder) orderDirty_ = true;
        }
        if (!orderDirty_) return;
    }
    drawOrder_.clear();
    for (auto& c : children_) drawOrder_.push_back(c.get());
    // The sort must be stable, so that equal sort orders keep the order of adding.
    std::stable_sort(drawOrder_.begin(), drawOrder_.end(),
                     [](const Node* a, const Node* b) { return a->sortOrder < b->sortOrder; });
    orderDirty_ = false;
}

void Node::Draw(Renderer& renderer, float parentAlpha) {
    if (!active || destroyed_) return;
    const float a = parentAlpha * alpha;
    if (a <= 0.002f) return;
    OnDraw(renderer, a);
    if (children_.empty()) return;
    SortChildrenIfNeeded();
    // The clip goes on after the node has drawn itself, so only the children are clipped, to the
    // bounds of the rectangle.
    if (mask) renderer.PushClip(Quad::Of(world_, LocalRect()).Bounds());
    for (Node* child : drawOrder_) child->Draw(renderer, a);
    if (mask) renderer.PopClip();
}

Node* Node::HitTest(Vector2 worldPoint) {
    if (!active || destroyed_) return nullptr;
    const bool inside = ContainsWorldPoint(worldPoint);
    // Without a mask the search goes on even outside the rectangle, since children may reach
    // beyond it.
    if (mask && !inside) return nullptr;
    SortChildrenIfNeeded();
    for (auto it = drawOrder_.rbegin(); it != drawOrder_.rend(); ++it) {
        if (Node* hit = (*it)->HitTest(worldPoint)) return hit;
    }
    return raycastTarget && inside ? this : nullptr;
}

}  // namespace pomerel

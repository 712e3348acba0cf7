#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Geometry.h"

namespace pomerel {

class Renderer;
class Node;
struct PointerEvent;

// A handle that knows whether its node still exists: screens, tweens and counters keep these
// instead of raw pointers, so a node destroyed with its screen is never touched again.
template <class T>
class WeakNode {
public:
    WeakNode() = default;
    WeakNode(T* node);  // NOLINT: any node converts to its handle
    T* Get() const { return life_.expired() ? nullptr : node_; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    bool operator==(const WeakNode& o) const { return Get() == o.Get(); }

private:
    T* node_ = nullptr;
    std::weak_ptr<int> life_;
};

// One element of the scene: a rectangle placed inside its parent by anchors (so layouts follow the
// shape of the screen), moved, scaled and turned about its pivot, faded with its children, drawn in
// order and optionally clipping its children (scrolling lists).  Units are design units of the
// 720 x 1280 canvas; y grows upwards and the origin of a node is its pivot.
class Node {
public:
    explicit Node(std::string name = {});
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    std::string name;
    Vector2 position;               // offset of the pivot from the anchor point
    Vector2 anchorMin{0.5f, 0.5f};  // in the parent's rectangle, 0..1
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};  // in the own rectangle, 0..1
    Vector2 size{100, 100};     // size, plus the anchored span when anchors differ
    Vector2 scale{1, 1};
    float rotation = 0;  // degrees, counter-clockwise
    float alpha = 1;     // multiplies the node and everything below it
    int sortOrder = 0;   // higher draws later (on top) among siblings
    bool active = true;
    bool mask = false;           // clips the children to this rectangle
    bool raycastTarget = false;  // catches pointer presses (and so blocks what lies below)

    // Children, in drawing order (ties of sortOrder keep the order of adding).
    template <class T>
    T* Add(std::unique_ptr<T> child) {
        T* raw = child.get();
        AddNode(std::move(child));
        return raw;
    }
    template <class T, class... Args>
    T* Create(Args&&... args) {
        return Add(std::make_unique<T>(std::forward<Args>(args)...));
    }
    // Takes a child out of this node, handing its ownership to the caller.
    std::unique_ptr<Node> Detach(Node* child);
    void SetParent(Node* newParent);
    Node* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }
    // The first descendant (depth first) with the name, or nullptr.
    Node* Find(std::string_view childName);
    bool IsAncestorOf(const Node* other) const;

    // Removes the node at the end of the current step: it stops drawing and taking input at once.
    void Destroy();
    bool IsDestroyed() const { return destroyed_; }
    // Removes the node now.  Never call it on a node whose own handler is running.
    void DestroyImmediate();

    bool ActiveInHierarchy() const;
    void SetAnchors(Vector2 min, Vector2 max) { anchorMin = min, anchorMax = max; }
    // Anchors at all four sides of the parent, the size added to the parent's.
    void Stretch(Vector2 inset = {0, 0}) { anchorMin = {0, 0}, anchorMax = {1, 1}, size = inset; }
    void SetScale(float s) { scale = {s, s}; }

    // Layout, computed by UpdateLayout from the parent down.
    Vector2 RectSize() const { return rectSize_; }
    Rect LocalRect() const {
        return {-pivot.x * rectSize_.x, -pivot.y * rectSize_.y, rectSize_.x, rectSize_.y};
    }
    const Affine& World() const { return world_; }
    Vector2 WorldCenter() const;
    Vector2 WorldToLocal(Vector2 p) const { return world_.Inverse().Apply(p); }
    void UpdateLayout(const Affine& parentWorld, Vector2 parentSize, Vector2 parentPivot);
    // Lays the node out inside its parent as it was at the last layout (or the node alone).
    void UpdateLayoutFromParent();

    void Draw(Renderer& renderer, float parentAlpha);
    // The node that a press at the point would reach: the topmost raycast target under it.
    Node* HitTest(Vector2 worldPoint);
    bool ContainsWorldPoint(Vector2 p) const { return LocalRect().Contains(WorldToLocal(p)); }

    // Input, delivered by the InputRouter.  A press bubbles up the parents until one takes it.
    virtual bool OnPointerDown(const PointerEvent&) { return false; }
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnPointerCancel() {}
    // Drags go to the nearest node that wants them (scroll views).
    virtual bool WantsDrag() const { return false; }
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    // Text entry for the focused node.
    virtual bool TakesFocus() const { return false; }
    virtual void OnFocusChanged(bool) {}
    virtual void OnTextInput(std::string_view) {}
    virtual void OnKey(int /*key*/) {}

    // The life token behind WeakNode.
    std::weak_ptr<int> Life() const { return life_; }

protected:
    // Draws the node itself, in its local space mapped by World().
    virtual void OnDraw(Renderer&, float /*alpha*/) {}

private:
    void AddNode(std::unique_ptr<Node> child);
    void SortChildrenIfNeeded();

    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<Node*> drawOrder_;
    bool orderDirty_ = true;
    bool destroyed_ = false;
    Vector2 rectSize_{100, 100};
    Affine world_;
    Vector2 parentSize_{0, 0};
    Vector2 parentPivot_{0.5f, 0.5f};
    Affine parentWorld_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

template <class T>
WeakNode<T>::WeakNode(T* node) : node_(node), life_(node ? node->Life() : std::weak_ptr<int>{}) {}

}  // namespace pomerel

#pragma once

#include <functional>
#include <string_view>

#include "engine/Input.h"
#include "engine/Node.h"

namespace pomerel {

// Delivers pointer, key and text input to the nodes under a root.  A press goes to the topmost
// raycast target under the pointer and bubbles up its parents until one takes it; a click is a
// release over the node that took the press.  Moving further than the drag threshold turns the
// press into a drag of the nearest node that scrolls, cancelling the press.
class InputRouter {
public:
    explicit InputRouter(Node& root) : root_(&root) {}

    float dragThreshold = 12;  // canvas units
    // The back key (Escape on the desktop).
    std::function<void()> onBack;
    // Every other key while no text field has the focus.
    std::function<void(Key)> onKey;

    void PointerDown(Vector2 position, double time);
    void PointerMove(Vector2 position, double time);
    void PointerUp(Vector2 position, double time);
    void PointerCancel();
    void KeyDown(Key key);
    void TextInput(std::string_view text);
    void SetFocus(Node* node);
    Node* Focused() const { return focused_.Get(); }
    bool IsPressing() const { return pressing_; }

    // A press and release at one point, as a finger's quick tap.  Returns the node that took the
    // press, or nullptr when nothing did.
    Node* Tap(Vector2 position, double time);

private:
    Node* root_;
    WeakNode<Node> pressed_;
    WeakNode<Node> dragTarget_;
    WeakNode<Node> focused_;
    bool pressing_ = false;
    bool dragging_ = false;
    Vector2 pressPosition_, lastPosition_;
};

}  // namespace pomerel

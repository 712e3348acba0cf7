#pragma once

#include <functional>
#include <vector>

#include "engine/Input.h"
#include "engine/Node.h"

namespace pomerel {

class Button;
class InputRouter;

// Play without a pointer: Tab and Shift+Tab move a focus ring over the buttons of the top layer
// (the newest popup, else the scene), Enter presses the focused one.  A press is a tap at the
// button's centre through the input router, so whatever a finger would hit there takes it.
class KeyboardFocus {
public:
    KeyboardFocus(InputRouter& input, Node& ringParent);

    // The node whose buttons Tab walks; the game sets it to its newest popup or the scene.
    std::function<Node*()> scope;

    // Moves the focus to the next (or previous) button, wrapping round; false when there is none.
    bool Next(bool backwards);
    // Presses the focused button; false when none is focused (or it has gone).
    bool Press();
    void Clear();
    Button* Focused() const;
    // The buttons Tab walks now, in the order it walks them (the tree's order).
    std::vector<Button*> Candidates() const;
    // Puts the ring over the focused button (or hides it); the director calls it before drawing.
    void UpdateRing();
    Node* Ring() const { return ring_; }

private:
    InputRouter* input_;
    WeakNode<Button> focused_;
    Node* ring_;
    WeakNode<Node> scopeSeen_;  // the layer the focus was chosen in: a new popup starts afresh
};

}  // namespace pomerel

/*
 * Moves a focus through the buttons of the node that `scope` returns and presses the focused one
 * by a tap at its centre, so keyboard and pointer share the same route through the input router.
 * The buttons are collected anew on each step, so no list has to be kept in step with the tree.
 * The stored focus is checked whenever it is read, and the ring is shown, hidden and placed by
 * that same check.
 */
#include "engine/KeyboardFocus.h"

#include <algorithm>
#include <cmath>

#include "engine/Button.h"
#include "engine/FocusFrame.h"
#include "engine/InputRouter.h"
#include "foundation/Timeline.h"

namespace pomerel {

namespace {

// Parents come before their children, so tree order is the order of the focus. An inactive node
// hides its whole subtree, while a disabled button is left out but its children are still
// searched.
void Collect(Node& node, std::vector<Button*>& out) {
    if (!node.active || node.IsDestroyed()) return;
    if (auto* button = dynamic_cast<Button*>(&node); button && button->raycastTarget && button->interactable)
        out.push_back(button);
    for (const auto& child : node.Children()) Collect(*child, out);
}

}  // namespace

KeyboardFocus::KeyboardFocus(InputRouter& input, Node& ringParent) : input_(&input) {
    ring_ = CreateFocusFrame(ringParent, "FocusRing", 3);
    ring_->sortOrder = 900;  // above the scene and its popups, below the fade overlay's cover
    ring_->active = false;
}

std::vector<Button*> KeyboardFocus::Candidates() const {
    std::vector<Button*> out;
    if (Node* root = scope ? scope() : nullptr) Collect(*root, out);
    return out;
}

Button* KeyboardFocus::Focused() const {
    Button* button = focused_.Get();
    if (button == nullptr || !button->ActiveInHierarchy() || button->IsDestroyed()) return nullptr;
    // A focus left behind in a layer that is no longer on top (a popup opened over it) is gone.
    Node* root = scope ? scope() : nullptr;
    // The scope must be the one in which the focus was set. The stored button is not cleared here,
    // so the focus counts again if that scope returns.
    if (root == nullptr || root != scopeSeen_.Get() || !root->IsAncestorOf(button)) return nullptr;
    return button;
}

bool KeyboardFocus::Next(bool backwards) {
    const std::vector<Button*> buttons = Candidates();
    if (buttons.empty()) {
        Clear();
        return false;
    }
    // Without a valid focus the search is for nullptr, which is not in the list, so the step
    // starts at the first button, or at the last when going backwards.
    const auto it = std::find(buttons.begin(), buttons.end(), Focused());
    const int count = static_cast<int>(buttons.size());
    int index = 0;
    if (it == buttons.end()) {
        index = backwards ? count - 1 : 0;
    } else {
        const int at = static_cast<int>(it - buttons.begin());
        // Adding count - 1 steps back without a negative remainder: from 0 of 5, (0 + 4) % 5 is 4.
        index = (at + (backwards ? count - 1 : 1)) % count;
    }
    focused_ = buttons[static_cast<size_t>(index)];
    // Must be set before UpdateRing, whose call to Focused() would otherwise reject the button and
    // hide the ring.
    scopeSeen_ = scope ? scope() : nullptr;
    UpdateRing();
    return true;
}

bool KeyboardFocus::Press() {
    Button* button = Focused();
    if (button == nullptr) return false;
    // The tap is hit-tested like any other, so true means that a button had the focus, not that it
    // took the press.
    input_->Tap(button->WorldCenter(), Timeline::Main().Now());
    return true;
}

void KeyboardFocus::Clear() {
    focused_ = {};
    ring_->active = false;
}

void KeyboardFocus::UpdateRing() {
    Button* button = Focused();
    ring_->active = button != nullptr;
    if (button == nullptr) return;
    const Affine& world = button->World();
    // The lengths of the matrix columns give the scale even under rotation: scaled by 2 and turned
    // by 90 degrees, a is about 0 and b is 2, and the length is still 2.
    const Vector2 scale{std::hypot(world.a, world.b), std::hypot(world.c, world.d)};
    ring_->position = button->WorldCenter();
    ring_->size = {button->RectSize().x * scale.x, button->RectSize().y * scale.y};
}

}  // namespace pomerel

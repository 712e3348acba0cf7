/*
 * Follows one press at a time from down to up. PointerDown chooses two nodes, the one that takes
 * the press and the one a drag would move; PointerMove decides whether it becomes a drag, and
 * PointerUp ends the drag or delivers a click. Both nodes and the focus are held through weak
 * references, which are read again as events arrive because handlers may change the tree between
 * them.
 */
#include "engine/InputRouter.h"

namespace pomerel {

void InputRouter::PointerDown(Vector2 position, double time) {
    // A second press without a release cancels the first, so its node is not left looking pressed.
    if (pressing_) PointerCancel();
    pressing_ = true, dragging_ = false;
    pressPosition_ = lastPosition_ = position;
    pressed_ = {}, dragTarget_ = {};
    // Hit testing relies on node positions, so the layout is brought up to date first.
    root_->UpdateLayoutFromParent();
    Node* hit = root_->HitTest(position);
    const PointerEvent e{position, position, {0, 0}, time};
    Node* taker = nullptr;
    for (Node* n = hit; n != nullptr; n = n->Parent()) {
        // Once a node has taken the press, its parents are no longer offered it, but the walk goes
        // on to find a drag target. A button inside a scrolling list thus leaves both nodes set.
        if (taker == nullptr && n->OnPointerDown(e)) taker = n;
        if (!dragTarget_ && n->WantsDrag()) dragTarget_ = n;
    }
    pressed_ = taker;
    // A press elsewhere takes the focus away from a text field.
    SetFocus(taker != nullptr && taker->TakesFocus() ? taker : nullptr);
}

void InputRouter::PointerMove(Vector2 position, double time) {
    if (!pressing_) return;
    const PointerEvent e{position, pressPosition_, position - lastPosition_, time};
    lastPosition_ = position;
    // The threshold is measured from the press, while the event's delta covers only the last step.
    // With a threshold of 12, moves to 5, 10 and 15 start the drag at 15 with a delta of 5.
    if (!dragging_ && (position - pressPosition_).Length() >= dragThreshold && dragTarget_) {
        dragging_ = true;
        if (Node* p = pressed_.Get(); p != nullptr && p != dragTarget_.Get()) p->OnPointerCancel();
        // A node that is both pressed and dragged keeps its press, and so still gets OnPointerUp
        // after OnEndDrag.
        if (pressed_.Get() != dragTarget_.Get()) pressed_ = {};
        dragTarget_->OnBeginDrag(e);
    }
    if (dragging_) {
        if (Node* d = dragTarget_.Get()) d->OnDrag(e);
    }
}

void InputRouter::PointerUp(Vector2 position, double time) {
    if (!pressing_) return;
    // The release counts as a last move, so a jump past the threshold ends as a drag and not as a
    // click.
    PointerMove(position, time);
    pressing_ = false;
    const PointerEvent e{position, pressPosition_, {0, 0}, time};
    if (dragging_) {
        dragging_ = false;
        if (Node* d = dragTarget_.Get()) d->OnEndDrag(e);
        if (Node* p = pressed_.Get()) p->OnPointerUp(e);
        pressed_ = {};
        return;
    }
    Node* p = pressed_.Get();
    pressed_ = {};
    if (p == nullptr) return;
    p->OnPointerUp(e);
    // The release handler may have moved or hidden nodes, so layout and hit test are done afresh
    // before the click. Landing on a child, such as a button's label, still counts.
    root_->UpdateLayoutFromParent();
    Node* hit = root_->HitTest(position);
    if (hit != nullptr && p->IsAncestorOf(hit) && p->ActiveInHierarchy()) p->OnPointerClick(e);
}

void InputRouter::PointerCancel() {
    if (Node* p = pressed_.Get()) p->OnPointerCancel();
    pressed_ = {}, dragTarget_ = {};
    pressing_ = dragging_ = false;
}

// Back is handled before the focus, so a focused node does not receive it; a focused node keeps
// all other keys from onKey.
void InputRouter::KeyDown(Key key) {
    if (key == Key::Back) {
        if (onBack) onBack();
        return;
    }
    if (Node* f = focused_.Get()) {
        f->OnKey(static_cast<int>(key));
        return;
    }
    if (onKey) onKey(key);
}

Key KeyFromName(std::string_view name) {
    static constexpr std::pair<std::string_view, Key> kNames[] = {
        {"Escape", Key::Back},  {"Back", Key::Back},     {"Enter", Key::Enter},   {"Return", Key::Enter},
        {"Backspace", Key::Backspace}, {"Delete", Key::Delete}, {"Left", Key::Left}, {"Right", Key::Right},
        {"Up", Key::Up},        {"Down", Key::Down},     {"Tab", Key::Tab},       {"ShiftTab", Key::BackTab},
        {"Space", Key::Space},  {"1", Key::Digit1},      {"2", Key::Digit2},      {"3", Key::Digit3},
        {"4", Key::Digit4},
    };
    // The match is exact, including upper and lower case.
    for (const auto& [text, key] : kNames) {
        if (text == name) return key;
    }
    return Key::None;
}

void InputRouter::TextInput(std::string_view text) {
    if (Node* f = focused_.Get()) f->OnTextInput(text);
}

void InputRouter::SetFocus(Node* node) {
    Node* old = focused_.Get();
    if (old == node) return;
    // The new focus is stored before the callbacks, so Focused() already returns it inside them;
    // the old node is told first.
    focused_ = node;
    if (old != nullptr) old->OnFocusChanged(false);
    if (node != nullptr) node->OnFocusChanged(true);
}

Node* InputRouter::Tap(Vector2 position, double time) {
    PointerDown(position, time);
    // PointerUp clears pressed_, so the taker is read before it.
    Node* taker = pressed_.Get();
    PointerUp(position, time);
    return taker;
}

}  // namespace pomerel

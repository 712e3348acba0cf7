/*
 * Turns pointer events into a press effect and clicks. Press, release and cancel all go through
 * SetPressed, while the click event leads to Click, which raises the shared sound event before
 * calling the listeners.
 */
#include "engine/Button.h"

namespace pomerel {

EventChannel<ButtonSoundType> Button::OnClickSound;

Button::Button(std::string n, std::string s) : Image(std::move(n), std::move(s)) {
    raycastTarget = true;
}

void Button::Click() {
    if (!interactable || !ActiveInHierarchy()) return;
    if (clickSound) OnClickSound.Raise(soundType);
    // A listener may close the screen that owns this button: run from a copy and a live handle.
    WeakNode<Button> self(this);
    // Listeners added or removed during a click take effect from the next one.
    auto listeners = listeners_;
    for (auto& fn : listeners) {
        if (!self) return;
        fn();
    }
}

bool Button::OnPointerDown(const PointerEvent&) {
    if (!interactable) return true;  // a disabled button still swallows the press
    SetPressed(true);
    return true;
}

void Button::OnPointerUp(const PointerEvent&) {
    SetPressed(false);
}
void Button::OnPointerCancel() {
    SetPressed(false);
}
void Button::OnPointerClick(const PointerEvent&) {
    Click();
}

void Button::SetPressed(bool pressed) {
    // A repeated press must not get past this, or the shrunken scale would be saved as the resting
    // one and the button would stay small.
    if (pressed == pressed_) return;
    pressed_ = pressed;
    if (pressed) {
        restScale_ = scale;
        scale = restScale_ * pressedScale;
    } else {
        scale = restScale_;
    }
}

void Button::OnDraw(Renderer& renderer, float alpha) {
    if (interactable) {
        Image::OnDraw(renderer, alpha);
        return;
    }
    // The tint is multiplied in for this one draw and the button's own colour is put back
    // afterwards, with its alpha untouched throughout.
    const Color keep = color;
    color = {color.r * disabledTint.r, color.g * disabledTint.g, color.b * disabledTint.b, color.a};
    Image::OnDraw(renderer, alpha);
    color = keep;
}

}  // namespace pomerel

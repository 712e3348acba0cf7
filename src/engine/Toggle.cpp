/*
 * Flips a value on each click, swaps the picture to match and passes the new value to the
 * listeners.
 */
#include "engine/Toggle.h"

namespace pomerel {

Toggle::Toggle(std::string n, std::string on, std::string off, bool isOn)
    : Button(std::move(n), isOn ? on : off), onSprite(std::move(on)), offSprite(std::move(off)), isOn_(isOn) {
    AddListener([this] { SetIsOn(!isOn_); });
}

void Toggle::SetIsOn(bool on, bool notify) {
    isOn_ = on;
    sprite = on ? onSprite : offSprite;
    if (!notify) return;
    WeakNode<Toggle> self(this);
    // Runs over a copy, since a listener may add others; if one destroys the toggle, the weak
    // handle ends the loop.
    auto listeners = valueListeners_;
    for (auto& fn : listeners) {
        if (!self) return;
        fn(on);
    }
}

}  // namespace pomerel

#pragma once

#include <functional>
#include <vector>

#include "engine/Button.h"

namespace pomerel {

// A switch (sound, music, vibration, editor options): each click flips IsOn and shows the "on" or
// "off" picture; listeners hear the new value.  Clicks make the button sound like any button.
class Toggle : public Button {
public:
    Toggle(std::string name, std::string onSprite, std::string offSprite, bool isOn = true);

    bool IsOn() const { return isOn_; }
    // Changes the value; `notify` false sets it without calling the listeners (when a screen loads).
    void SetIsOn(bool on, bool notify = true);
    void AddValueListener(std::function<void(bool)> fn) { valueListeners_.push_back(std::move(fn)); }

    std::string onSprite, offSprite;

private:
    std::vector<std::function<void(bool)>> valueListeners_;
    bool isOn_;
};

}  // namespace pomerel

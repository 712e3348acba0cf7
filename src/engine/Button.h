#pragma once

#include <functional>
#include <vector>

#include "engine/Image.h"
#include "foundation/Enums.h"
#include "foundation/EventChannel.h"

namespace pomerel {

// A pressable picture.  A click is a press and a release on the button; while pressed it shrinks a
// little, while not interactable it greys out and ignores presses.  Each click raises OnClickSound
// with the button's sound type (the sound service listens there), then calls the listeners.
class Button : public Image {
public:
    explicit Button(std::string name = {}, std::string sprite = {});

    bool interactable = true;
    ButtonSoundType soundType = ButtonSoundType::Default;
    bool clickSound = true;  // whether this button makes the click sound at all
    float pressedScale = 0.94f;
    Color disabledTint = Color::Bytes(170, 170, 170);

    void AddListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
    void RemoveAllListeners() { listeners_.clear(); }
    // A click as if tapped (tests and automation use the real tap path; screens may call this).
    void Click();
    bool IsPressed() const { return pressed_; }

    // Every click of every button with a sound, with the button's sound type.
    static EventChannel<ButtonSoundType> OnClickSound;

    bool OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerClick(const PointerEvent&) override;
    void OnPointerCancel() override;

protected:
    void OnDraw(Renderer& renderer, float alpha) override;

private:
    void SetPressed(bool pressed);
    std::vector<std::function<void()>> listeners_;
    bool pressed_ = false;
    Vector2 restScale_{1, 1};
};

}  // namespace pomerel

#pragma once

#include <functional>
#include <string>

#include "engine/Image.h"
#include "engine/Label.h"

namespace pomerel {

enum class ContentType { Standard, IntegerNumber, DecimalNumber };

// A one-line text entry (the level editor's numbers and names): a tap focuses it, typed text is
// appended, Backspace removes the last character, Enter or losing focus ends the edit.
class TextField : public Image {
public:
    explicit TextField(std::string name = {}, std::string sprite = {}, float fontSize = 32);

    const std::string& Text() const { return text_; }
    void SetText(std::string text);  // no listener runs
    ContentType contentType = ContentType::Standard;
    size_t characterLimit = 0;  // 0: no limit (counted in characters, not bytes)
    bool IsFocused() const { return focused_; }

    std::function<void(const std::string&)> onValueChanged;
    std::function<void(const std::string&)> onEndEdit;

    Label* TextLabel() { return label_; }
    Label* Placeholder() { return placeholder_; }

    bool OnPointerDown(const PointerEvent&) override { return true; }
    bool TakesFocus() const override { return true; }
    void OnFocusChanged(bool focused) override;
    void OnTextInput(std::string_view text) override;
    void OnKey(int key) override;

protected:
    void OnDraw(Renderer& renderer, float alpha) override;

private:
    bool Accepts(std::string_view text) const;
    void Refresh();
    std::string text_;
    bool focused_ = false;
    Label* label_;
    Label* placeholder_;
};

}  // namespace pomerel

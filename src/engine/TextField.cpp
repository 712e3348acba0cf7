/*
 * Keeps the entered text in text_ and shows it through two child labels, one for the text and one
 * for the placeholder. Typed input must pass the focus check and Accepts before it is appended,
 * while SetText takes any string. Refresh brings the labels in line after a change of text or
 * focus. The caret is added only to the label as it is drawn and never enters text_.
 */
#include "engine/TextField.h"

#include <cmath>

#include "engine/Input.h"
#include "foundation/Timeline.h"

namespace pomerel {
namespace {
// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), one for each character: "é"
// is two bytes and counts 1.
size_t CodePoints(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}
}  // namespace

TextField::TextField(std::string n, std::string s, float fontSize) : Image(std::move(n), std::move(s)) {
    raycastTarget = true;
    label_ = Create<Label>("Text", "", fontSize);
    label_->Stretch({-24, -8});
    label_->align = TextAlign::Left;
    label_->richText = false;
    label_->color = Color::Bytes(60, 50, 80);
    placeholder_ = Create<Label>("Placeholder", "", fontSize);
    placeholder_->Stretch({-24, -8});
    placeholder_->align = TextAlign::Left;
    placeholder_->color = Color::Bytes(60, 50, 80, 110);
}

void TextField::SetText(std::string text) {
    text_ = std::move(text);
    Refresh();
}

// Takes or refuses a piece of input whole: "12a" adds nothing to an integer field, and with a
// limit of 5, two more characters after four are both refused.
bool TextField::Accepts(std::string_view text) const {
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool digit = c >= '0' && c <= '9';
        switch (contentType) {
            case ContentType::Standard:
                break;
            case ContentType::IntegerNumber:
                // Input is only ever appended, so a minus can stand in front only if the field is
                // empty and it comes first.
                if (!digit && !(c == '-' && text_.empty() && i == 0)) return false;
                break;
            case ContentType::DecimalNumber:
                if (!digit && !(c == '-' && text_.empty() && i == 0) &&
                    !(c == '.' && text_.find('.') == std::string::npos)) {
                    return false;
                }
                break;
        }
    }
    return characterLimit == 0 || CodePoints(text_) + CodePoints(text) <= characterLimit;
}

void TextField::OnTextInput(std::string_view text) {
    if (!focused_ || !Accepts(text)) return;
    text_ += text;
    Refresh();
    if (onValueChanged) onValueChanged(text_);
}

void TextField::OnKey(int key) {
    if (!focused_) return;
    if (key == static_cast<int>(Key::Backspace) && !text_.empty()) {
        // Removes one whole UTF-8 character.
        size_t cut = text_.size() - 1;
        while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80) --cut;
        // cut now stands on the character's lead byte: for "aé", three bytes, it steps from 2 to 1
        // and leaves "a".
        text_.erase(cut);
        Refresh();
        if (onValueChanged) onValueChanged(text_);
    } else if (key == static_cast<int>(Key::Enter)) {
        OnFocusChanged(false);
    }
}

void TextField::OnFocusChanged(bool focused) {
    // Enter ends the edit by this same path, so a later loss of focus finds nothing changed and
    // onEndEdit does not run twice.
    if (focused == focused_) return;
    focused_ = focused;
    Refresh();
    if (!focused && onEndEdit) onEndEdit(text_);
}

void TextField::Refresh() {
    label_->SetText(text_);
    placeholder_->active = text_.empty() && !focused_;
}

void TextField::OnDraw(Renderer& renderer, float alpha) {
    // The caret blinks twice a second while focused.
    const bool caret = focused_ && std::fmod(Timeline::Main().Now(), 1.0) < 0.5;
    // Set anew on each draw, so the caret goes with the first draw after its phase or the focus
    // ends.
    label_->SetText(caret ? text_ + "|" : text_);
    Image::OnDraw(renderer, alpha);
}

}  // namespace pomerel

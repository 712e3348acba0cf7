#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/RichText.h"

namespace pomerel {

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

// Text in the game's fonts, laid out in the node's rectangle: lines split at line breaks, colour
// tags when rich (<color=RED>♥</color>), shrunk to fit when bestFit is on.  Scripts the main font
// lacks (Thai, Japanese, Korean, Chinese) come from the backend's fallback fonts.
class Label : public Node {
public:
    explicit Label(std::string name = {}, std::string text = {}, float fontSize = 36);

    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    // A whole number in the game's shown form (no group separator, no decimals).
    void SetNumber(int64_t value);

    FontSpec font;
    Color color = Color::White();
    TextAlign align = TextAlign::Center;
    TextVAlign valign = TextVAlign::Middle;
    bool richText = true;
    bool bestFit = false;  // shrinks the font (down to half) until the lines fit the rectangle
    bool wrap = false;     // breaks lines between words to fit the rectangle's width
    float minFontSize = 0;  // the smallest size bestFit goes to (0: half the font size)

    // The size the text takes at its full font size (measured with the last renderer used).
    Vector2 PreferredSize(Renderer& renderer);

protected:
    void OnDraw(Renderer& renderer, float alpha) override;

private:
    std::string text_;
    std::vector<TextRun> runs_;
    bool parsed_ = false;
    Color parsedWith_;
};

}  // namespace pomerel

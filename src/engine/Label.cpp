/*
 * Turns a string into coloured runs and draws them line by line inside the node's rectangle.
 * ParseRichText makes the runs, Wrap optionally breaks them between words, and Measure groups them
 * into lines with widths that OnDraw uses for shrinking and aligning. The parsed runs are kept
 * between draws, while wrapping and measuring happen on each draw. Lines only point at runs, so
 * the run vector must stay alive and unchanged while its lines are in use.
 */
#include "engine/Label.h"

#include <algorithm>

#include "foundation/Define.h"

namespace pomerel {

Label::Label(std::string n, std::string t, float fontSize) : Node(std::move(n)), text_(std::move(t)) {
    font.size = fontSize;
}

void Label::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    // Parsing waits for the next OnDraw, so several changes between draws cost one parse.
    parsed_ = false;
}

void Label::SetNumber(int64_t value) {
    SetText(Define::numFormat(value));
}

namespace {
struct Line {
    std::vector<const TextRun*> runs;
    // Runs parallel to the pointers above: widths[i] belongs to runs[i].
    std::vector<float> widths;
    float width = 0;
};

std::vector<Line> Measure(Renderer& renderer, const FontSpec& font, const std::vector<TextRun>& runs) {
    // Starting with one line means empty input still measures as one line of zero width.
    std::vector<Line> lines(1);
    for (const auto& run : runs) {
        if (run.newLine) lines.emplace_back();
        const float w = run.text.empty() ? 0.f : renderer.MeasureText(font, run.text).x;
        lines.back().runs.push_back(&run);
        lines.back().widths.push_back(w);
        lines.back().width += w;
    }
    return lines;
}
// Breaks the runs between words so no line is wider than `width` (a word wider than the line keeps
// a line of its own).  Text without spaces (Japanese, Chinese, Thai) breaks only at line breaks.
std::vector<TextRun> Wrap(Renderer& renderer, const FontSpec& font, const std::vector<TextRun>& runs,
                          float width) {
    std::vector<TextRun> out;
    // Carried from run to run, so a colour change in mid-line does not restart the line.
    float x = 0;
    for (const auto& run : runs) {
        if (run.newLine) x = 0;
        bool first = true;
        size_t i = 0;
        // The <= lets an empty run through once, which keeps a blank line between two line breaks.
        while (i <= run.text.size()) {
            // A word and the spaces after it.
            size_t end = run.text.find(' ', i);
            end = end == std::string::npos ? run.text.size() : run.text.find_first_not_of(' ', end);
            if (end == std::string::npos) end = run.text.size();
            const std::string word = run.text.substr(i, end - i);
            if (word.empty() && !first) break;
            const float w = word.empty() ? 0.f : renderer.MeasureText(font, word).x;
            // Trailing spaces may hang past the edge.
            size_t visible = word.find_last_not_of(' ');
            const float ink = visible == std::string::npos ? 0.f
                              : visible + 1 == word.size()
                                  ? w
                                  : renderer.MeasureText(font, word.substr(0, visible + 1)).x;
            bool newLine = first && run.newLine;
            // With width 100 and x at 80, a word with 20 of ink and 10 of trailing space stays,
            // since 100 is not over the limit; x becomes 110 and the next visible word breaks.
            // Requiring x > 0 stops an overwide word from leaving an empty line before it.
            if (x > 0 && x + ink > width) newLine = true, x = 0;
            if (newLine || out.empty() || !(out.back().color == run.color)) {
                out.push_back({word, run.color, newLine});
            } else {
                out.back().text += word;
            }
            x += w;
            first = false;
            if (end >= run.text.size()) break;
            i = end;
        }
    }
    return out;
}

}  // namespace

// Parses afresh and leaves the cached runs alone; wrap and bestFit play no part. Two lines at size
// 36 come to 86.4 high.
Vector2 Label::PreferredSize(Renderer& renderer) {
    const auto runs = ParseRichText(text_, color, richText);
    const auto lines = Measure(renderer, font, runs);
    float w = 0;
    for (const auto& line : lines) w = std::max(w, line.width);
    return {w, font.size * 1.2f * static_cast<float>(lines.size())};
}

void Label::OnDraw(Renderer& renderer, float alpha) {
    if (text_.empty()) return;
    // The base colour is baked into the runs, so a changed colour needs a new parse too.
    if (!parsed_ || !(parsedWith_ == color)) {
        runs_ = ParseRichText(text_, color, richText);
        parsed_ = true, parsedWith_ = color;
    }
    FontSpec f = font;
    const Rect r = LocalRect();
    const std::vector<TextRun> wrapped = wrap ? Wrap(renderer, f, runs_, r.width) : std::vector<TextRun>{};
    const std::vector<TextRun>& shown = wrap ? wrapped : runs_;
    auto lines = Measure(renderer, f, shown);
    const float lineHeight = 1.2f;
    if (bestFit) {
        float widest = 0;
        for (const auto& line : lines) widest = std::max(widest, line.width);
        const float tall = f.size * lineHeight * static_cast<float>(lines.size());
        const float k =
            std::min({1.f, widest > 0 ? r.width / widest : 1.f, tall > 0 ? r.height / tall : 1.f});
        if (k < 1) {
            // A widest line of 250 in a width of 200 gives k = 0.8, so size 36 becomes 28.8. The
            // floor wins over the fit, so text may still overflow. Line breaks stay as wrapped at
            // full size.
            f.size = std::max(minFontSize > 0 ? minFontSize : font.size * 0.5f, font.size * k);
            lines = Measure(renderer, f, shown);
        }
    }
    const float step = f.size * lineHeight;
    const float total = step * static_cast<float>(lines.size());
    // y grows upwards, so the first line starts at the highest edge and each later one steps down.
    float top = r.YMax();
    if (valign == TextVAlign::Middle) top = r.y + r.height / 2 + total / 2;
    if (valign == TextVAlign::Bottom) top = r.y + total;
    for (const auto& line : lines) {
        float x = r.x;
        if (align == TextAlign::Center) x = r.x + (r.width - line.width) / 2;
        if (align == TextAlign::Right) x = r.XMax() - line.width;
        // Glyph boxes are a little taller than the font size; centre them in the line.
        const float glyphTop = top - (step - f.size) / 2;
        for (size_t i = 0; i < line.runs.size(); ++i) {
            const TextRun& run = *line.runs[i];
            if (!run.text.empty()) {
                renderer.DrawText(f, run.text, run.color.WithAlpha(run.color.a * alpha), World(),
                                  {x, glyphTop});
            }
            x += line.widths[i];
        }
        top -= step;
    }
}

}  // namespace pomerel

/*
 * Turns marked-up text into runs of one colour each, and colour texts into colours. The parser
 * walks the text once, gathering characters until a line break or an understood tag ends the run.
 * A stack holds the colours of the open tags with the base colour at the bottom, and its top
 * colours the run being gathered.
 */
#include "engine/RichText.h"

#include <array>
#include <cctype>
#include <utility>

namespace pomerel {

std::optional<Color> ParseColor(std::string_view text) {
    // A quote is dropped at either end on its own, without checking that the two match.
    if (!text.empty() && (text.front() == '"' || text.front() == '\'')) text = text.substr(1);
    if (!text.empty() && (text.back() == '"' || text.back() == '\'')) text.remove_suffix(1);
    if (!text.empty() && text.front() == '#') {
        const std::string_view hex = text.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        // Alpha stays at 255 when only six digits are given. "#FF8800" fills in 255, 136 and 0, as
        // 88 is 8 * 16 + 8.
        int v[4] = {0, 0, 0, 255};
        for (size_t i = 0; i < hex.size(); i += 2) {
            int byte = 0;
            for (size_t k = 0; k < 2; ++k) {
                const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(hex[i + k])));
                byte *= 16;
                if (c >= '0' && c <= '9')
                    byte += c - '0';
                else if (c >= 'a' && c <= 'f')
                    byte += c - 'a' + 10;
                else
                    return std::nullopt;
            }
            v[i / 2] = byte;
        }
        return Color::Bytes(v[0], v[1], v[2], v[3]);
    }
    static constexpr std::array<std::pair<std::string_view, Color>, 13> names{{
        {"red", Color::Bytes(255, 0, 0)},
        {"green", Color::Bytes(0, 128, 0)},
        {"blue", Color::Bytes(0, 0, 255)},
        {"yellow", Color::Bytes(255, 255, 0)},
        {"white", Color::Bytes(255, 255, 255)},
        {"black", Color::Bytes(0, 0, 0)},
        {"orange", Color::Bytes(255, 165, 0)},
        {"purple", Color::Bytes(128, 0, 128)},
        {"cyan", Color::Bytes(0, 255, 255)},
        {"magenta", Color::Bytes(255, 0, 255)},
        {"grey", Color::Bytes(128, 128, 128)},
        {"gray", Color::Bytes(128, 128, 128)},
        {"lime", Color::Bytes(0, 255, 0)},
    }};
    std::string lower;
    for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& [name, color] : names) {
        if (name == lower) return color;
    }
    return std::nullopt;
}

std::vector<TextRun> ParseRichText(std::string_view text, Color base, bool rich) {
    std::vector<TextRun> runs;
    std::vector<Color> stack{base};
    std::string current;
    bool newLine = false;
    auto flush = [&] {
        // The break is used up only by a run that is really added, so in "\n<color=red>x" it waits
        // past the tag for "x". The flush must come before the stack changes, or the text would
        // take the wrong colour.
        if (!current.empty()) runs.push_back({std::move(current), stack.back(), newLine}), newLine = false;
        current.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\n') {
            flush();
            // For "a\n\nb" the second break finds the first still pending and adds an empty run,
            // which gives three lines.
            if (newLine) runs.push_back({"", stack.back(), true});  // an empty line keeps its height
            newLine = true;
            ++i;
            continue;
        }
        if (rich && c == '<') {
            const size_t close = text.find('>', i);
            // An unclosed or unknown tag falls through to the end of the loop, where its '<' is
            // added as plain text.
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                if (tag.starts_with("color=")) {
                    if (auto color = ParseColor(tag.substr(6))) {
                        flush();
                        stack.push_back(*color);
                        i = close + 1;
                        continue;
                    }
                } else if (tag == "/color" && stack.size() > 1) {
                    // Only an opened colour is popped, so the stack never runs empty; a surplus
                    // closing tag stays as text.
                    flush();
                    stack.pop_back();
                    i = close + 1;
                    continue;
                }
            }
        }
        current += c;
        ++i;
    }
    flush();
    // A break at the very end still opens a line: "a\n" gives two.
    if (newLine) runs.push_back({"", stack.back(), true});
    return runs;
}

}  // namespace pomerel

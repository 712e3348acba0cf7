#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Geometry.h"

namespace pomerel {

// One stretch of a label's text in one colour.
struct TextRun {
    std::string text;
    Color color;
    bool newLine = false;  // the run starts a new line
};

// Splits text with colour tags (<color=RED>♥</color>, <color=#FF8800>, <color=#FF880080>) into runs;
// tags nest.  A tag that is not understood stays in the text as written.  Line breaks start new runs.
std::vector<TextRun> ParseRichText(std::string_view text, Color base, bool rich = true);

// The colour of a name ("red", "WHITE", ...) or a #RRGGBB / #RRGGBBAA text.
std::optional<Color> ParseColor(std::string_view text);

}  // namespace pomerel

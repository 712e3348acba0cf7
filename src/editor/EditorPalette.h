#pragma once

#include <string>
#include <vector>

#include "editor/EditorObject.h"

namespace pomerel {

// The editor's palette: one entry per piece and cover of the catalogue.  A family with options
// (colours, layers, capacities) is one entry that opens its variants; the others are brushes.
struct PaletteEntry {
    std::string name;  // the automation name's tail: EditorObject_<name>
    EditorObject object;
    std::vector<PaletteEntry> variants;  // empty for a brush
};

namespace EditorPalette {
const std::vector<PaletteEntry>& Entries();
// The picture of a brush or a placed layer: the level screen's art for it.
std::string SpriteOf(const EditorObject& object);
}  // namespace EditorPalette

}  // namespace pomerel

#pragma once

#include <string>

namespace pomerel {

// The player's language for every text the player reads.  Screens write each such text as
// Tr("English text") — the English text is the key of the translation catalogues — and format
// figures into the translated text afterwards ("{0}" and friends stay in the catalogue's text).
// Until a catalogue is installed a text reads as it is written.
std::string Tr(const char* text);

}  // namespace pomerel

#pragma once

#include <string_view>

#include "Dsp.h"

namespace pomerel::sfx {

// Synthesises a background tune that loops without a seam: a bright four-chord progression with bass,
// plucked chords, a lead melody and light drums.  Every note is written around the end of the buffer
// back into its start, so the last sample leads into the first.  Each track name gets its own key,
// tempo and melody.
Buffer SynthesiseMusic(std::string_view name);

}  // namespace pomerel::sfx

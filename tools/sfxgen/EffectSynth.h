#pragma once

#include "Dsp.h"
#include "audio/SoundCatalogue.h"

namespace pomerel::sfx {

// Synthesises one effect of the catalogue from its character, with small differences drawn from its
// name so that, say, "BOX" and "GIFT_BOX_HIT" are both knocks but not the same knock.  The result is
// mono at kRate, peak-normalised, with a short fade at the end so no clip ends in a click.
Buffer SynthesiseEffect(const SoundEntry& entry);

}  // namespace pomerel::sfx

#pragma once

#include <cstdint>
#include <string>

#include "Dsp.h"
#include "audio/AudioClip.h"

namespace pomerel::sfx {

// The listen-free checks every clip passes, run by the generator before it writes a file and by the
// tests on the files written: it has a sensible length for its kind, it is clearly audible, it starts
// at once (an effect that starts late sounds late), it does not end in a click, and a music track
// loops without a jump.  Returns "" when the clip passes, else what is wrong.
std::string CheckClip(const Buffer& samples, ClipFolder folder);

// Figures the checks use, for reports.
double LengthSeconds(const Buffer& samples);
double Rms(const Buffer& samples);
float Peak(const Buffer& samples, size_t from = 0, size_t count = SIZE_MAX);

}  // namespace pomerel::sfx

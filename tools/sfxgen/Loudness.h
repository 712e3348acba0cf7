#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Dsp.h"
#include "audio/AudioClip.h"
#include "audio/SoundCatalogue.h"

namespace pomerel::sfx {

// How loud a clip sounds, in LUFS, as the EBU R 128 meter of libebur128 measures it: for an effect the
// loudest 400 ms (the momentary maximum; a clip shorter than that is measured with the silence after
// it, as the ear hears a very short sound quieter than a longer one at the same level), for music the
// integrated loudness of the whole track.
double ClipLoudness(const Buffer& samples, ClipFolder folder);

// The loudness each family of sounds is made at.  Jingles stand out a little, the interface sits
// below the board's sounds so a button never drowns a blast, and the music lies under everything.
double FamilyLoudness(SoundFamily family);

// How far a clip may lie from its family's median, in LU (decibels of loudness): about the smallest
// step a player hears between two different sounds.
constexpr double kFamilyTolerance = 3.0;

// Scales a clip to `target` LUFS.  A clip whose peaks would pass -1 dBFS on the way is raised with a
// soft limiter on its peaks instead, by at most 6 dB more than its peaks allow.  Returns the loudness
// reached.
double BalanceLoudness(Buffer& samples, ClipFolder folder, double target);

// One clip of the loudness table: its family, its loudness and how far it lies from its family's
// median.
struct LoudnessRow {
    const SoundEntry* entry = nullptr;
    double loudness = 0;
    double offMedian = 0;
    bool missing = false;  // no readable file
};

// Measures every catalogue clip under `soundsFolder` (its SFX/ and Music/), family by family.
std::vector<LoudnessRow> MeasureLoudness(const std::filesystem::path& soundsFolder);
// The table as text: one line a clip, family by family, the median and the spread of each family.
std::string LoudnessTable(const std::vector<LoudnessRow>& rows);

}  // namespace pomerel::sfx

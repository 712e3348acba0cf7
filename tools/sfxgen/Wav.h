#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "Dsp.h"

namespace pomerel::sfx {

// 16-bit PCM WAV files, the one format every SDL2_mixer reads without extra libraries.
struct WavData {
    int rate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    Buffer samples;  // the first channel, in [-1, 1]
};

// Writes mono 16-bit samples at kRate; returns false when the file cannot be written.
bool WriteWav(const std::filesystem::path& path, const Buffer& samples);
// Reads a PCM WAV file; nullopt with `error` set when it is not one.
std::optional<WavData> ReadWav(const std::filesystem::path& path, std::string& error);

}  // namespace pomerel::sfx

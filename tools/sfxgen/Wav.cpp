/*
 * Writes mono 16-bit PCM WAV files and reads 16-bit PCM ones with any channel count of at least
 * one. Both directions work on a whole file held in memory, through helpers that handle bytes one
 * at a time in little-endian order, so the host's byte order does not matter. The reader walks the
 * chunks, skips those it does not know and returns at the first data chunk, which must follow the
 * format chunk.
 */
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace pomerel::sfx {

namespace {

void Put16(std::vector<char>& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}
void Put32(std::vector<char>& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v & 0xffff));
    Put16(out, static_cast<uint16_t>(v >> 16));
}
void PutTag(std::vector<char>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

// Builds the value from the highest byte down. The unsigned cast stops bytes of 0x80 and above
// from being sign-extended over the others. Callers must have checked that the bytes exist.
uint32_t Get32(const std::vector<char>& in, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(in[at + static_cast<size_t>(i)]);
    return v;
}
uint16_t Get16(const std::vector<char>& in, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(in[at]) |
                                 (static_cast<unsigned char>(in[at + 1]) << 8));
}

}  // namespace

bool WriteWav(const std::filesystem::path& path, const Buffer& samples) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<char> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // This size leaves out the 8 bytes of the tag and the size field itself, so the 44-byte header
    // counts as 36.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, kRate);
    Put32(out, kRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (float s : samples) {
        // Clamping keeps the product within 16 bits; full scale is 32767 on both sides, so -1 is
        // stored as -32767.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    // If the file could not be opened, the stream is already in a failed state, the write does
    // nothing and the result is false.
    return static_cast<bool>(file);
}

std::optional<WavData> ReadWav(const std::filesystem::path& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open";
        return std::nullopt;
    }
    const std::vector<char> in((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (in.size() < 12 || std::memcmp(in.data(), "RIFF", 4) != 0 ||
        std::memcmp(in.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    WavData wav;
    bool haveFormat = false;
    for (size_t at = 12; at + 8 <= in.size();) {
        const uint32_t size = Get32(in, at + 4);
        const size_t body = at + 8;
        // Checked before any of the chunk's contents are read, so a false size cannot lead past
        // the buffer.
        if (body + size > in.size()) {
            error = "chunk runs past the end";
            return std::nullopt;
        }
        // The minimum of 16 covers the furthest field read here, the two bytes at offset 14.
        if (std::memcmp(in.data() + at, "fmt ", 4) == 0 && size >= 16) {
            if (Get16(in, body) != 1) {
                error = "not PCM";
                return std::nullopt;
            }
            wav.channels = Get16(in, body + 2);
            wav.rate = static_cast<int>(Get32(in, body + 4));
            wav.bitsPerSample = Get16(in, body + 14);
            haveFormat = true;
        } else if (std::memcmp(in.data() + at, "data", 4) == 0) {
            if (!haveFormat || wav.bitsPerSample != 16 || wav.channels < 1) {
                error = "data before a 16-bit format";
                return std::nullopt;
            }
            const size_t frame = 2 * static_cast<size_t>(wav.channels);
            // Channels stay interleaved, and an incomplete frame at the end is dropped.
            for (size_t i = body; i + frame <= body + size; i += frame) {
                // Dividing by 32768 maps -32768 to exactly -1, so a written 1.0 comes back as
                // 32767/32768, slightly less.
                wav.samples.push_back(static_cast<float>(static_cast<int16_t>(Get16(in, i))) / 32768.0f);
            }
            return wav;
        }
        // Chunks are padded to an even length that the size does not include: a 5-byte chunk moves
        // on by 8 + 5 + 1 = 14.
        at = body + size + (size & 1);
    }
    error = "no data chunk";
    return std::nullopt;
}

}  // namespace pomerel::sfx

#include "ClipCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>

namespace pomerel::sfx {

double LengthSeconds(const Buffer& samples) {
    return static_cast<double>(samples.size()) / kRate;
}

double Rms(const Buffer& samples) {
    if (samples.empty()) return 0;
    double sum = 0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

// SIZE_MAX means up to the end and is handled apart, so that adding `from` to it cannot wrap; a
// start past the end gives 0.
float Peak(const Buffer& samples, size_t from, size_t count) {
    float peak = 0;
    const size_t end = std::min(samples.size(), count == SIZE_MAX ? samples.size() : from + count);
    for (size_t i = from; i < end; ++i) peak = std::max(peak, std::abs(samples[i]));
    return peak;
}

std::string CheckClip(const Buffer& samples, ClipFolder folder) {
    std::ostringstream why;
    for (float s : samples) {
        if (!std::isfinite(s)) return "holds a sample that is not a number";
    }
    const double length = LengthSeconds(samples);
    const bool music = folder == ClipFolder::Music;
    const double shortest = music ? 8.0 : 0.02, longest = music ? 60.0 : 2.5;
    if (length < shortest || length > longest) {
        why << "lasts " << length << " s, outside " << shortest << " to " << longest << " s";
        return why.str();
    }
    // Loud enough to hear over the music: RMS of at least -34 dBFS and a clear peak (-12 dBFS; the
    // quieter families are balanced below full scale, Loudness.h).
    if (Rms(samples) < 0.02 || Peak(samples) < 0.25) {
        why << "too quiet (RMS " << Rms(samples) << ", peak " << Peak(samples) << ")";
        return why.str();
    }
    if (Peak(samples) > 1.0f) return "clips";
    if (!music) {
        if (Peak(samples, 0, static_cast<size_t>(Samples(0.06))) < 0.05)
            return "starts late: silent for its first 60 ms";
        const size_t tail = static_cast<size_t>(Samples(0.002));
        if (Peak(samples, samples.size() - tail, tail) > 0.05f) return "ends in a click";
    } else {
        // A seamless loop: the step from the last sample to the first is no bigger than steps inside.
        float biggestStep = 0;
        for (size_t i = 1; i < samples.size(); ++i)
            biggestStep = std::max(biggestStep, std::abs(samples[i] - samples[i - 1]));
        if (std::abs(samples.front() - samples.back()) > biggestStep + 1e-6f)
            return "jumps where the loop wraps";
    }
    return "";
}

}  // namespace pomerel::sfx

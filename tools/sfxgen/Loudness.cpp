/*
 * Measures how loud clips are with libebur128, scales a clip towards a target loudness, and
 * reports how the clips in a folder compare. Balancing and reporting both measure through
 * ClipLoudness, so a clip is judged by the same meter when it is made and when it is tabulated. A
 * silent clip measures as minus infinity, which BalanceLoudness takes as a reason to leave it
 * alone. MeasureLoudness hands over rows sorted by family, and LoudnessTable needs that order to
 * close a family with its summary.
 */
#include "Loudness.h"

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <map>
#include <memory>
#include <sstream>

#include "Wav.h"

namespace pomerel::sfx {

namespace {

constexpr float kPeakCeiling = 0.89f;  // -1 dBFS, as the synthesiser normalises

// ebur128_destroy takes the address of the pointer because it also nulls it; the address of this
// parameter, a local copy, is enough for unique_ptr.
struct MeterDeleter {
    void operator()(ebur128_state* state) const { ebur128_destroy(&state); }
};
using Meter = std::unique_ptr<ebur128_state, MeterDeleter>;

// The meter has one channel, so a frame is a single sample and the sizes passed to it are plain
// sample counts. Null when libebur128 cannot set up its state, which both callers test.
Meter OpenMeter(int mode) {
    return Meter(ebur128_init(1, kRate, mode));
}

double MomentaryMax(const Buffer& samples) {
    Meter meter = OpenMeter(EBUR128_MODE_M);
    if (!meter) return -HUGE_VAL;
    // Fed 10 ms at a time, with 400 ms of silence after, so the window sweeps the whole clip.
    Buffer padded = samples;
    // At 44100 Hz this adds 17640 zeros, enough for the window to slide right past the clip's last
    // sample.
    padded.resize(samples.size() + static_cast<size_t>(Samples(0.4)), 0.0f);
    const size_t hop = static_cast<size_t>(Samples(0.01));
    double loudest = -HUGE_VAL;
    for (size_t at = 0; at < padded.size(); at += hop) {
        // The last step is cut to what remains: 1000 samples go in as 441, 441 and 118.
        const size_t n = std::min(hop, padded.size() - at);
        ebur128_add_frames_float(meter.get(), padded.data() + at, n);
        double momentary = -HUGE_VAL;
        if (ebur128_loudness_momentary(meter.get(), &momentary) == EBUR128_SUCCESS)
            loudest = std::max(loudest, momentary);
    }
    return loudest;
}

double Integrated(const Buffer& samples) {
    Meter meter = OpenMeter(EBUR128_MODE_I);
    if (!meter) return -HUGE_VAL;
    ebur128_add_frames_float(meter.get(), samples.data(), samples.size());
    double loudness = -HUGE_VAL;
    ebur128_loudness_global(meter.get(), &loudness);
    return loudness;
}

float PeakOf(const Buffer& samples) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

// Scales by `gain`; peaks that would pass the ceiling are rounded off smoothly instead (a soft knee
// from two thirds of the ceiling up), so a quiet clip can be raised without clipping.
Buffer Raised(const Buffer& samples, double gain) {
    // The knee lies at about 0.593 and leaves 0.297 of room. tanh starts with slope 1 and does not
    // exceed 1, so the curve leaves the straight part without a corner and levels off at the
    // ceiling: a sample of 0.8 at gain 1.5 would be 1.2 and comes out as about 0.88.
    const float knee = kPeakCeiling * 2.0f / 3.0f;
    const float room = kPeakCeiling - knee;
    Buffer out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        const float s = static_cast<float>(samples[i] * gain);
        const float a = std::abs(s);
        const float shaped = a <= knee ? a : knee + room * std::tanh((a - knee) / room);
        out[i] = std::copysign(shaped, s);
    }
    return out;
}

}  // namespace

double ClipLoudness(const Buffer& samples, ClipFolder folder) {
    return folder == ClipFolder::Music ? Integrated(samples) : MomentaryMax(samples);
}

double FamilyLoudness(SoundFamily family) {
    switch (family) {
        case SoundFamily::Blocks:
            return -14.0;
        case SoundFamily::ActionItems:
            return -14.0;
        case SoundFamily::Obstacles:
            return -15.0;
        case SoundFamily::Interface:
            return -18.0;
        case SoundFamily::Jingles:
            return -13.0;
        case SoundFamily::Music:
            return -19.0;
    }
    return -16.0;
}

double BalanceLoudness(Buffer& samples, ClipFolder folder, double target) {
    const double now = ClipLoudness(samples, folder);
    // The gain for a silent clip would be infinite, so its samples stay as they are and the caller
    // gets the non-finite figure back.
    if (!std::isfinite(now)) return now;
    const float peak = PeakOf(samples);
    // Turns decibels into an amplitude factor: from -20 to -14 LUFS is 6 dB, a gain of about 2. A
    // peak of 0.4 then reaches 0.8, under the ceiling, and plain scaling is enough.
    double gain = std::pow(10.0, (target - now) / 20.0);
    if (peak * gain <= kPeakCeiling) {
        for (float& s : samples) s = static_cast<float>(s * gain);
        return ClipLoudness(samples, folder);
    }
    // The limiter takes some loudness off the peaks it rounds: a few rounds of raising the gain by what
    // is still missing, never more than 6 dB over what the peaks allow (more would flatten a knock's
    // attack into a thud).
    const double most = 2.0 * kPeakCeiling / std::max(peak, 1e-6f);
    Buffer best = samples;
    double reached = now;
    // Each round shapes the untouched input again with a new total gain, so the limiter's rounding
    // does not pile up from one round to the next.
    for (int round = 0; round < 4; ++round) {
        gain = std::min(gain, most);
        Buffer raised = Raised(samples, gain);
        reached = ClipLoudness(raised, folder);
        best = std::move(raised);
        // At the cap another round could not raise the gain any further. Otherwise a clip still 1
        // LU short has its gain multiplied by about 1.12.
        if (std::abs(target - reached) < 0.3 || gain >= most) break;
        gain *= std::pow(10.0, (target - reached) / 20.0);
    }
    samples = std::move(best);
    return reached;
}

std::vector<LoudnessRow> MeasureLoudness(const std::filesystem::path& soundsFolder) {
    std::vector<LoudnessRow> rows;
    std::map<SoundFamily, std::vector<double>> byFamily;
    for (const SoundEntry& entry : SoundCatalogue::All()) {
        LoudnessRow row;
        // The row points at the catalogue's own entry instead of copying it, so the catalogue must
        // outlive the rows.
        row.entry = &entry;
        std::string error;
        const auto wav = ReadWav(soundsFolder / (entry.folder == ClipFolder::Music ? "Music" : "SFX") /
                                     (std::string(entry.name) + ".wav"),
                                 error);
        row.missing = !wav;
        if (wav) {
            row.loudness = ClipLoudness(wav->samples, entry.folder);
            byFamily[entry.family].push_back(row.loudness);
        }
        rows.push_back(row);
    }
    std::map<SoundFamily, double> medians;
    for (auto& [family, values] : byFamily) {
        std::sort(values.begin(), values.end());
        const size_t n = values.size();
        // With an even count the two middle values are averaged: -20, -18, -15 and -13 give -16.5.
        // A family is in the map only once it has a value, so n is at least 1.
        medians[family] = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    }
    for (LoudnessRow& row : rows) {
        if (!row.missing) row.offMedian = row.loudness - medians[row.entry->family];
    }
    // Stable, so clips keep their catalogue order within a family.
    std::stable_sort(rows.begin(), rows.end(), [](const LoudnessRow& a, const LoudnessRow& b) {
        return a.entry->family < b.entry->family;
    });
    return rows;
}

std::string LoudnessTable(const std::vector<LoudnessRow>& rows) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(1);
    out << "family       clip                      LUFS   off median\n";
    for (size_t i = 0; i < rows.size(); ++i) {
        const LoudnessRow& row = rows[i];
        out << std::left << std::setw(13) << SoundCatalogue::FamilyName(row.entry->family) << std::setw(24)
            << row.entry->name << std::right;
        if (row.missing) {
            out << "  missing\n";
        } else {
            out << std::setw(7) << row.loudness << std::setw(9) << std::showpos << row.offMedian
                << std::noshowpos << (std::abs(row.offMedian) > kFamilyTolerance ? "  OFF" : "") << "\n";
        }
        // A family ends at the last row or where the next row's family differs; the size is tested
        // first so that rows[i + 1] is not read past the end.
        if (i + 1 == rows.size() || rows[i + 1].entry->family != row.entry->family) {
            double least = HUGE_VAL, most = -HUGE_VAL;
            for (const LoudnessRow& r : rows) {
                if (r.entry->family != row.entry->family || r.missing) continue;
                least = std::min(least, r.offMedian);
                most = std::max(most, r.offMedian);
            }
            out << "  " << SoundCatalogue::FamilyName(row.entry->family) << ": median "
                << row.loudness - row.offMedian << " LUFS, spread " << least << " to " << std::showpos << most
                << std::noshowpos << " LU\n";
        }
    }
    return out.str();
}

}  // namespace pomerel::sfx

#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string_view>
#include <vector>

namespace pomerel::sfx {

constexpr int kRate = 44100;
constexpr double kTau = 2 * std::numbers::pi;

using Buffer = std::vector<float>;

inline int Samples(double seconds) {
    return static_cast<int>(std::lround(seconds * kRate));
}

// A small deterministic noise source; each clip seeds it from its name, so a build always writes the
// same files and two clips of one character still differ.
class Noise {
  public:
    explicit Noise(uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    static uint64_t SeedOf(std::string_view name) {
        uint64_t h = 1469598103934665603ull;
        for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        return h;
    }
    // Uniform in [0, 1).
    double Unit() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return static_cast<double>(state_ >> 11) * (1.0 / 9007199254740992.0);
    }
    // Uniform in [-1, 1).
    double White() { return Unit() * 2 - 1; }
    double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }

  private:
    uint64_t state_;
};

// One-pole low-pass: a coefficient from a cut-off frequency, applied sample by sample.
class LowPass {
  public:
    float Step(double in, double cutoff) {
        const double a = 1 - std::exp(-kTau * cutoff / kRate);
        y_ += a * (in - y_);
        return static_cast<float>(y_);
    }

  private:
    double y_ = 0;
};

// State-variable filter giving a band-pass around a moving centre (for whooshes, creaks, formants).
class BandPass {
  public:
    float Step(double in, double centre, double q) {
        const double f = 2 * std::sin(std::numbers::pi * std::min(centre, kRate / 6.0) / kRate);
        low_ += f * band_;
        const double high = in - low_ - band_ / q;
        band_ += f * high;
        return static_cast<float>(band_);
    }

  private:
    double low_ = 0;
    double band_ = 0;
};

// A phase accumulator, so a frequency may glide without clicks.
class Osc {
  public:
    double Sine(double freq) { return std::sin(Advance(freq)); }
    double Triangle(double freq) {
        const double p = Advance(freq) / kTau;
        return 4 * std::abs(p - std::floor(p + 0.5)) - 1;
    }
    // A square with rounded edges (a few harmonics), bright but not harsh.
    double SoftSquare(double freq) {
        const double ph = Advance(freq);
        return (std::sin(ph) + std::sin(3 * ph) / 3 + std::sin(5 * ph) / 5) * 0.9;
    }
    double Saw(double freq) {
        const double ph = Advance(freq);
        double out = 0;
        for (int k = 1; k <= 6; ++k) out += std::sin(k * ph) / k;
        return out * 0.6;
    }

  private:
    double Advance(double freq) {
        const double now = phase_;
        phase_ = std::fmod(phase_ + kTau * freq / kRate, kTau);
        return now;
    }
    double phase_ = 0;
};

// Envelope shapes over time t in seconds.
inline double Decay(double t, double rate) {
    return std::exp(-rate * t);
}
inline double Attack(double t, double seconds) {
    return t >= seconds ? 1.0 : t / seconds;
}
// Rises and falls once over `length` (a swell), zero at both ends.
inline double Swell(double t, double length) {
    if (t <= 0 || t >= length) return 0;
    return std::sin(std::numbers::pi * t / length);
}

// Equal temperament: semitones above A4 to hertz.
inline double Note(double semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

}  // namespace pomerel::sfx

#include "MusicSynth.h"

#include <algorithm>
#include <array>

namespace pomerel::sfx {

namespace {

struct Style {
    double bpm;
    int key;                    // semitones from A4 of the tonic
    std::array<int, 4> chords;  // scale degrees (0 = I) of the four bars' chords
    double swing;               // 0 straight; a little delays the off-beat eighths
};

Style StyleOf(std::string_view name) {
    if (name == "Bgm1") return {96, -4, {0, 3, 5, 4}, 0.04};  // menus: calm, in F
    if (name == "Bgm2") return {126, -2, {0, 4, 5, 3}, 0.0};  // in play: brisk, in G
    return {112, -9, {0, 5, 3, 4}, 0.02};                     // BGM: bouncy, in C
}

// A major scale degree to semitones (degree 7 is the octave).
int Degree(int d) {
    static const int major[] = {0, 2, 4, 5, 7, 9, 11};
    const int octave = d >= 0 ? d / 7 : (d - 6) / 7;
    return major[d - octave * 7] + 12 * octave;
}

// A loop buffer that wraps every write around its end.
class Loop {
  public:
    explicit Loop(size_t length) : buf_(length, 0.0f) {}
    template <class Voice>
    void Add(double at, double seconds, Voice voice) {
        const long start = Samples(at);
        const long count = Samples(seconds);
        const long n = static_cast<long>(buf_.size());
        for (long i = 0; i < count; ++i) {
            buf_[static_cast<size_t>(((start + i) % n + n) % n)] +=
                static_cast<float>(voice(static_cast<double>(i) / kRate));
        }
    }
    Buffer Take() { return std::move(buf_); }

  private:
    Buffer buf_;
};

}  // namespace

Buffer SynthesiseMusic(std::string_view name) {
    const Style style = StyleOf(name);
    Noise rnd(Noise::SeedOf(name));
    const double beat = 60.0 / style.bpm;
    constexpr int kBars = 8;  // the four chords twice, the second time with a varied melody
    Loop loop(static_cast<size_t>(Samples(beat * 4 * kBars)));

    for (int bar = 0; bar < kBars; ++bar) {
        const int chord = style.chords[bar % 4];
        const double barStart = bar * 4 * beat;
        const double root = style.key + Degree(chord);

        // Bass: root on beats 1 and 3, fifth on the "and" of 4.
        for (auto [beatAt, semi] : {std::pair{0.0, 0}, std::pair{2.0, 0}, std::pair{3.5, 7}}) {
            Osc o;
            const double f = Note(root + semi - 24);
            loop.Add(barStart + beatAt * beat, beat * 0.9,
                     [&, f](double t) { return o.Triangle(f) * 0.45 * Decay(t, 3) * Attack(t, 0.005); });
        }
        // Plucked chords on the off-beats.
        for (int eighth = 1; eighth < 8; eighth += 2) {
            const double at = barStart + (eighth * 0.5 + style.swing) * beat;
            for (int voice : {0, 2, 4}) {
                Osc o;
                const double f = Note(style.key + Degree(chord + voice) - 12);
                loop.Add(at, beat * 0.45, [&, f](double t) {
                    return o.SoftSquare(f) * 0.07 * Decay(t, 9) * Attack(t, 0.004);
                });
            }
        }
        // Melody: eighth notes walking over the chord's tones and passing notes, some rests.
        int step = 7 + chord;
        for (int eighth = 0; eighth < 8; ++eighth) {
            if (rnd.Unit() < (eighth % 2 ? 0.35 : 0.12)) continue;
            const int move = static_cast<int>(rnd.Unit() * 5) - 2;
            step = std::clamp(step + move, chord + 3, chord + 12);
            if (eighth % 2 == 0 && (step - chord) % 2 != 0) ++step;  // strong beats land on chord tones
            const double len = beat * (rnd.Unit() < 0.3 ? 0.9 : 0.45);
            const double f = Note(style.key + Degree(step));
            Osc o, vib;
            loop.Add(barStart + (eighth * 0.5 + (eighth % 2 ? style.swing : 0)) * beat, len,
                     [&, f, len](double t) {
                         const double env =
                             Attack(t, 0.01) * (t > len - 0.03 ? std::max(0.0, (len - t) / 0.03) : 1.0);
                         return o.SoftSquare(f * (1 + 0.004 * vib.Sine(5.5))) * 0.16 * env *
                                (0.8 + 0.2 * Decay(t, 4));
                     });
        }
        // Drums: kick on 1 and 3, snare on 2 and 4, hats on eighths.
        for (int b = 0; b < 4; ++b) {
            const double at = barStart + b * beat;
            if (b % 2 == 0) {
                Osc o;
                loop.Add(at, 0.25,
                         [&](double t) { return o.Sine(50 + 110 * Decay(t, 30)) * 0.6 * Decay(t, 14); });
            } else {
                Osc o;
                Noise n(Noise::SeedOf(name) + static_cast<uint64_t>(bar * 4 + b));
                loop.Add(at, 0.18,
                         [&](double t) { return (n.White() * 0.25 + o.Sine(190) * 0.15) * Decay(t, 22); });
            }
            for (int half = 0; half < 2; ++half) {
                Noise n(static_cast<uint64_t>(bar * 8 + b * 2 + half + 1));
                LowPass lp;
                loop.Add(at + half * 0.5 * beat, 0.05, [&](double t) {
                    const double white = n.White();
                    return (white - lp.Step(white, 6000)) * 0.12 * Decay(t, 70);
                });
            }
        }
    }

    Buffer out = loop.Take();
    float peak = 0;
    for (float s : out) peak = std::max(peak, std::abs(s));
    if (peak > 0) {
        for (float& s : out) s *= 0.85f / peak;
    }
    return out;
}

}  // namespace pomerel::sfx

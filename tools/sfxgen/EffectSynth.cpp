/*
 * Builds sound effects in code: a switch on the entry's character picks a voice function, and the
 * result is levelled and faded before it is returned. Voices are closures over oscillators,
 * filters and noise, rendered sample by sample and layered by mixing at an offset. One noise
 * source, seeded from the entry's name, feeds both the random parameters and the noise itself, so
 * adding, removing or reordering a draw changes whatever is drawn after it. Gains inside a voice
 * only set the balance between its layers, because the final level is normalised.
 */
#include "EffectSynth.h"

#include <algorithm>
#include <array>
#include <functional>

namespace pomerel::sfx {

namespace {

// Renders `seconds` of sound, one sample at a time from a function of time.
Buffer Render(double seconds, const std::function<double(double)>& sample) {
    // The callback runs once per sample in rising time order. The voices depend on this, since
    // their oscillators and filters advance one step per call and ignore `t`.
    Buffer out(Samples(seconds));
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<float>(sample(static_cast<double>(i) / kRate));
    return out;
}

// Mixes `part` into `into` from `at` seconds, growing `into` as needed.
void MixAt(Buffer& into, const Buffer& part, double at, double gain = 1) {
    // Overlapping sound is added and a gap stays silent, as resizing fills with zeros. In Coin the
    // second ping starts at sample 3528 while the first lasts to 3969, so 441 samples overlap.
    const size_t start = Samples(at);
    if (into.size() < start + part.size()) into.resize(start + part.size());
    for (size_t i = 0; i < part.size(); ++i) into[start + i] += static_cast<float>(part[i] * gain);
}

// A struck bell or bar: partials at the given ratios, higher ones dying faster.
Buffer Bell(double freq, double seconds, const std::vector<double>& ratios, double decay) {
    // Each partial needs its own oscillator, because a shared phase would be advanced by all the
    // frequencies in turn.
    std::vector<Osc> oscs(ratios.size());
    return Render(seconds, [&](double t) {
        double s = 0;
        for (size_t k = 0; k < ratios.size(); ++k) {
            // With a decay of 6, the fifth partial (k = 4) starts at a fifth of the first one's
            // level and dies at a rate of 6 * 3.8 = 22.8.
            s += oscs[k].Sine(freq * ratios[k]) * Decay(t, decay * (1 + 0.7 * k)) / (1 + k);
        }
        return s * Attack(t, 0.002);
    });
}

Buffer Click(Noise& rnd, bool close) {
    // The pitch is drawn once, outside `tick`, so both ticks of a close match in pitch; their
    // noise differs because the source runs on between them.
    const double f = close ? rnd.Range(700, 850) : rnd.Range(1500, 1800);
    auto tick = [&] {
        Osc o;
        LowPass lp;
        return Render(0.03, [&](double t) {
            return (o.Sine(f) * 0.9 + lp.Step(rnd.White(), 3500) * 0.3) * Decay(t, 160);
        });
    };
    Buffer out = tick();
    if (close) MixAt(out, tick(), 0.055, 0.8);  // a close is a softer double tick, lower
    return out;
}

// A sine that drops quickly from `top` towards `bottom`, with a noise burst at the front that is
// down to about 5% after 10 ms.
Buffer Pop(Noise& rnd) {
    const double top = rnd.Range(700, 1100), bottom = top * rnd.Range(0.3, 0.4);
    Osc o;
    return Render(0.14, [&](double t) {
        const double f = bottom + (top - bottom) * Decay(t, 40);
        return o.Sine(f) * Attack(t, 0.002) * Decay(t, 28) + rnd.White() * 0.3 * Decay(t, 300);
    });
}

Buffer Bubble(Noise& rnd) {
    const double base = rnd.Range(280, 360);
    Osc o;
    return Render(0.2, [&](double t) {
        // The pitch climbs to four times its base over the 0.2 s while a 30 Hz wobble of 4% gives
        // it a liquid flutter.
        const double f = base * (1 + 3 * t / 0.2) * (1 + 0.04 * std::sin(kTau * 30 * t));
        return o.Sine(f) * Attack(t, 0.005) * Decay(t, 14);
    });
}

Buffer Whoosh(Noise& rnd, double seconds) {
    BandPass bp;
    const double low = rnd.Range(300, 500), high = rnd.Range(2500, 3500);
    return Render(seconds, [&](double t) {
        // The same swell drives the filter centre and the loudness, so the sound is brightest when
        // it is loudest and starts and ends at zero.
        const double centre = low + (high - low) * Swell(t, seconds);
        return bp.Step(rnd.White(), centre, 1.5) * Swell(t, seconds) * 2.5;
    });
}

Buffer Rocket(Noise& rnd) {
    Osc o;
    BandPass bp;
    const double start = rnd.Range(180, 240);
    return Render(0.65, [&](double t) {
        // An exponential glide rises by equal musical intervals in equal times, here to six times
        // the start pitch. The fizz centre reaches 4750 Hz, below the 7350 Hz at which BandPass
        // caps it.
        const double f = start * std::pow(6.0, t / 0.65);
        const double fizz = bp.Step(rnd.White(), 1500 + 5000 * t, 2) * 1.6;
        return (o.Saw(f) * 0.35 + fizz) * Attack(t, 0.02) * Decay(t, 3.5);
    });
}

Buffer Explosion(Noise& rnd, double seconds, double depth) {
    Osc thump;
    LowPass lp, lp2;
    return Render(seconds, [&](double t) {
        // The thump falls from 2.55 to about 0.35 times `depth`: for 110 that is from 280 Hz
        // towards 39 Hz.
        const double f = depth * (0.35 + 2.2 * Decay(t, 12));
        // Dividing the rate by the length makes the body end at the same fraction, e^-5, however
        // long the explosion is.
        const double body = thump.Sine(f) * Decay(t, 5.0 / seconds);
        const double cutoff = 200 + 3000 * Decay(t, 6);
        // Two low-passes in series cut the highs more steeply than one, and their falling cut-off
        // turns the roar from bright to dull.
        const double roar = lp2.Step(lp.Step(rnd.White(), cutoff), cutoff) * 2.2 * Decay(t, 3.2 / seconds);
        return (body * 0.9 + roar) * Attack(t, 0.003);
    });
}

Buffer Coin(Noise& rnd) {
    // The second ping is five semitones, a fourth, above the first; both shift together by up to
    // 0.3 semitone.
    const double f1 = Note(14 + rnd.Range(-0.3, 0.3)), f2 = f1 * std::pow(2.0, 5 / 12.0);
    Osc a, b;
    // The first ping is cut short, as a coin's first ring is by the second; a quick release keeps it clean.
    Buffer out = Render(0.09, [&](double t) {
        // The release fills the last 10 ms, from 0.08 s on, which is when the second ping enters.
        return a.SoftSquare(f1) * 0.5 * Attack(t, 0.002) * std::min(1.0, (0.09 - t) / 0.01);
    });
    MixAt(out, Render(0.45, [&](double t) { return b.SoftSquare(f2) * 0.5 * Decay(t, 7); }), 0.08);
    return out;
}

// A phrase of notes (semitones from A4, start time, length) played on a bright brass-like voice.
Buffer Phrase(const std::vector<std::array<double, 3>>& notes, double tone) {
    Buffer out;
    for (const auto& [semi, at, len] : notes) {
        // Fresh oscillators and filter for each note, so notes that share a start time sound
        // together as a chord without disturbing each other's phase.
        Osc o, o2;
        LowPass lp;
        const double f = Note(semi);
        MixAt(out,
              Render(len,
                     [&](double t) {
                         // The level rises over 15 ms, sags towards 70% and falls to zero in the
                         // last 40 ms, so neighbouring notes join without clicks.
                         const double env = Attack(t, 0.015) * (t > len - 0.04 ? (len - t) / 0.04 : 1.0) *
                                            (0.7 + 0.3 * Decay(t, 6));
                         // The second saw is 0.3% sharp, so the two beat slowly against each other
                         // and thicken the tone.
                         return lp.Step(o.Saw(f) + 0.5 * o2.Saw(f * 1.003), tone) * env * 0.6;
                     }),
              at);
    }
    return out;
}

Buffer Fanfare(Noise& rnd, double scale) {
    // Rounding keeps the key on a whole semitone. The first three notes climb a major triad, then
    // the upper root, fifth and third are held together for five steps, eight steps in all.
    const double key = std::round(rnd.Range(-2, 3));
    const double step = 0.11 * scale;
    return Phrase({{key + 3, 0, step},
                   {key + 7, step, step},
                   {key + 10, 2 * step, step},
                   {key + 15, 3 * step, 5 * step},
                   {key + 10, 3 * step, 5 * step},
                   {key + 7, 3 * step, 5 * step}},
                  3500);
}

Buffer Fail(Noise&) {
    Buffer out = Phrase({{-2, 0, 0.25}, {-3, 0.27, 0.25}}, 1400);
    Osc o;
    LowPass lp;
    MixAt(out,
          Render(0.7,
                 [&](double t) {
                     // After the two short notes, the last one slides down 3.5 semitones over its
                     // 0.7 s with a 6 Hz wobble.
                     const double f = Note(-4 - 5 * t) * (1 + 0.02 * std::sin(kTau * 6 * t));
                     return lp.Step(o.Saw(f), 1200) * 0.7 * Attack(t, 0.02) * Decay(t, 2.5);
                 }),
          0.54);
    return out;
}

Buffer Sparkle(Noise& rnd, double seconds, int notes) {
    static const int pentatonic[] = {0, 2, 4, 7, 9, 12, 14, 16, 19, 21, 24};
    Buffer out;
    for (int i = 0; i < notes; ++i) {
        // Unit() stays below 1, so the index is 0 to 10 and fits the 11 entries. The pentatonic
        // scale lets random neighbours ring together without harsh clashes.
        const double semi = 15 + pentatonic[static_cast<int>(rnd.Unit() * 11)];
        // Starts are spread so that the last 0.35 s bell ends at `seconds`: 7 notes in 0.7 s come
        // about 58 ms apart. The max avoids dividing by zero for a single note.
        const double at = (seconds - 0.35) * i / std::max(1, notes - 1);
        MixAt(out, Bell(Note(semi), 0.35, {1, 2.0, 3.0}, 12), at, 0.7);
    }
    return out;
}

// A larger weight lowers the pitch, lengthens the sound and slows its decay: 1.8 gives 0.3 s where
// 1.0 gives 0.22 s. The pitch starts half as high again and settles within milliseconds, which
// makes the hit.
Buffer Knock(Noise& rnd, double weight) {
    Osc body;
    LowPass lp;
    const double f = rnd.Range(170, 260) / weight;
    return Render(0.12 + 0.1 * weight, [&](double t) {
        return (body.Sine(f * (1 + 0.5 * Decay(t, 80))) * Decay(t, 30 / weight) +
                lp.Step(rnd.White(), 2500) * 1.5 * Decay(t, 90)) *
               Attack(t, 0.001);
    });
}

Buffer Clang(Noise& rnd) {
    const double f = rnd.Range(380, 620);
    // The ratios are not whole multiples, which makes the ring metallic rather than a clear note;
    // the short noise burst mixed in next is the strike.
    Buffer out = Bell(f, 0.6, {1, 1.48, 2.13, 2.9, 3.7}, 6);
    MixAt(out, Render(0.03, [&](double t) { return rnd.White() * Decay(t, 150); }), 0, 0.5);
    return out;
}

Buffer Crack(Noise& rnd) {
    Buffer out;
    // Gives three to five bursts, each quieter than the one before by 0.12, with a light knock
    // under them for body.
    const int bursts = 3 + static_cast<int>(rnd.Unit() * 3);
    for (int i = 0; i < bursts; ++i) {
        BandPass bp;
        const double centre = rnd.Range(2500, 6000);
        MixAt(out, Render(0.04, [&](double t) { return bp.Step(rnd.White(), centre, 3) * 3 * Decay(t, 90); }),
              i * rnd.Range(0.018, 0.04), 1.0 - 0.12 * i);
    }
    MixAt(out, Knock(rnd, 0.6), 0, 0.4);
    return out;
}

Buffer Squelch(Noise& rnd) {
    BandPass bp;
    const double wobble = rnd.Range(9, 14);
    return Render(0.35, [&](double t) {
        // The centre swings by 300 Hz around a rising 350 Hz, so it stays at 50 Hz or more. The
        // narrow band makes the swing audible.
        const double centre = 350 + 300 * std::sin(kTau * wobble * t) + 600 * t;
        // The swell is shifted by 20 ms so that the sound starts at about 17% instead of silence,
        // yet still reaches zero at 0.35 s.
        return bp.Step(rnd.White(), centre, 6) * 4 * Swell(t + 0.02, 0.37);
    });
}

Buffer Rustle(Noise& rnd, double seconds) {
    BandPass bp;
    double grain = 0;
    return Render(seconds, [&](double t) {
        // At 0.004 per sample, about 176 brushes begin each second. Each replaces the current
        // grain level, which then halves in roughly 10 ms.
        if (rnd.Unit() < 0.004) grain = rnd.Range(0.4, 1.0);  // a leaf brushes past
        grain *= 0.9985;
        return bp.Step(rnd.White(), 4000, 0.8) * grain * Swell(t, seconds) * 2.2;
    });
}

Buffer Boing(Noise& rnd, double direction) {
    Osc o;
    const double base = rnd.Range(200, 320);
    return Render(0.4, [&](double t) {
        // Just the sign of `direction` counts: the pitch rises from 1 to 2.2 times the base, or
        // falls back the same way.
        const double glide = direction >= 0 ? 1 + 1.2 * t / 0.4 : 2.2 - 1.2 * t / 0.4;
        const double f = base * glide * (1 + 0.25 * Decay(t, 6) * std::sin(kTau * 14 * t));
        return o.Triangle(f) * Attack(t, 0.004) * Decay(t, 6);
    });
}

Buffer Chirp(Noise& rnd) {
    Buffer out;
    // Two or three calls, started 100 ms apart and 70 ms long, each sweeping up by 56%.
    const int calls = 2 + static_cast<int>(rnd.Unit() * 2);
    const double low = rnd.Range(1800, 2600);
    for (int i = 0; i < calls; ++i) {
        Osc o;
        MixAt(out, Render(0.07, [&](double t) { return o.Sine(low * (1 + 8 * t)) * Swell(t, 0.07); }),
              i * 0.1);
    }
    return out;
}

Buffer PowerUp(Noise&) {
    Osc o, o2;
    LowPass lp;
    return Render(0.55, [&](double t) {
        // Rises three octaves, from 180 to 1440 Hz, while the filter opens with it and the tremolo
        // swings the level between half and full.
        const double f = 180 * std::pow(8.0, t / 0.55);
        const double tremolo = 0.75 + 0.25 * std::sin(kTau * 28 * t);
        return lp.Step(o.Saw(f) + o2.Sine(f * 2) * 0.4, 800 + 6000 * t) * tremolo * Attack(t, 0.03) *
               (t > 0.5 ? (0.55 - t) / 0.05 : 1.0) * 0.7;
    });
}

Buffer PopupOpen(Noise& rnd) {
    Buffer out = Whoosh(rnd, 0.22);
    Osc o;
    MixAt(out,
          Render(0.18, [&](double t) { return o.Sine(500 + 2200 * t) * Attack(t, 0.01) * Decay(t, 18); }),
          0.05, 0.8);
    return out;
}

Buffer ChestOpen(Noise& rnd) {
    Osc o;
    BandPass bp;
    Buffer out = Render(0.45, [&](double t) {
        // The pitch wanders between 50 and 120 Hz, and the random part makes it rough like
        // scraping; the sparkle enters before the creak has ended.
        const double f = 85 + 25 * std::sin(kTau * 3 * t) + 10 * rnd.White();  // a lid on old hinges
        return bp.Step(o.Saw(f), 900, 4) * Swell(t, 0.45) * 2.5;
    });
    MixAt(out, Sparkle(rnd, 0.8, 7), 0.35);
    return out;
}

// Scales to a peak of -1 dBFS and fades out the last 10 ms.
void Finish(Buffer& out) {
    // A silent or empty buffer keeps a peak of 0 and skips the scaling, which would otherwise
    // divide by zero.
    float peak = 0;
    for (float s : out) peak = std::max(peak, std::abs(s));
    if (peak > 0) {
        for (float& s : out) s *= 0.89f / peak;
    }
    // The fade counts back from the end: the last sample is multiplied by 0 and the one 440 places
    // earlier by 440/441. Clips shorter than 10 ms fade over their whole length.
    const size_t fade = std::min(out.size(), static_cast<size_t>(Samples(0.01)));
    for (size_t i = 0; i < fade; ++i)
        out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
}

}  // namespace

Buffer SynthesiseEffect(const SoundEntry& entry) {
    Noise rnd(Noise::SeedOf(entry.name));
    // A heavy name changes just two characters: BigExplosion gets longer, and Knock gets longer
    // and lower.
    const bool heavy = entry.name.find("GIANT") != std::string_view::npos ||
                       entry.name.find("HAMMER") != std::string_view::npos;
    Buffer out;
    switch (entry.character) {
        case SoundCharacter::Click:
            out = Click(rnd, entry.name == "UI_BUTTON_2");
            break;
        case SoundCharacter::Pop:
            out = Pop(rnd);
            break;
        case SoundCharacter::Bubble:
            out = Bubble(rnd);
            break;
        case SoundCharacter::Whoosh:
            // The length is drawn before Whoosh makes its own draws, so it takes the first value
            // of the sequence.
            out = Whoosh(rnd, rnd.Range(0.3, 0.45));
            break;
        case SoundCharacter::Rocket:
            out = Rocket(rnd);
            break;
        case SoundCharacter::Explosion:
            out = Explosion(rnd, 0.9, 110);
            break;
        case SoundCharacter::BigExplosion:
            out = Explosion(rnd, heavy ? 1.8 : 1.5, 70);
            break;
        case SoundCharacter::Coin:
            out = Coin(rnd);
            break;
        case SoundCharacter::Fanfare:
            out = Fanfare(rnd, entry.name == "UI_CLEAR" ? 1.3 : 1.0);
            break;
        case SoundCharacter::Fail:
            out = Fail(rnd);
            break;
        case SoundCharacter::Chime:
            // The pitch is not rounded to a semitone, so chimes with different names can differ by
            // less than one.
            out = Bell(Note(rnd.Range(12, 20)), 0.7, {1, 2.76, 5.4}, 5);
            break;
        case SoundCharacter::Sparkle:
            out = entry.name == "RECORD" ? Sparkle(rnd, 1.5, 14) : Sparkle(rnd, 0.7, 7);
            break;
        case SoundCharacter::Knock:
            out = Knock(rnd, heavy ? 1.8 : 1.0);
            break;
        case SoundCharacter::Clang:
            out = Clang(rnd);
            break;
        case SoundCharacter::Crack:
            out = Crack(rnd);
            break;
        case SoundCharacter::Squelch:
            out = Squelch(rnd);
            break;
        case SoundCharacter::Rustle:
            out = Rustle(rnd, entry.name == "TREE" ? 0.8 : 0.45);
            break;
        case SoundCharacter::Boing:
            out = Boing(rnd, entry.name.ends_with("CLOSE") || entry.name == "MOLE_IN" ? -1 : 1);
            break;
        case SoundCharacter::Chirp:
            out = Chirp(rnd);
            break;
        case SoundCharacter::PowerUp:
            out = PowerUp(rnd);
            break;
        case SoundCharacter::PopupOpen:
            out = PopupOpen(rnd);
            break;
        case SoundCharacter::ChestOpen:
            out = ChestOpen(rnd);
            break;
        case SoundCharacter::Music:
            // The buffer stays empty, which Finish accepts, so the caller receives an empty
            // result.
            break;  // music has its own synthesiser
    }
    Finish(out);
    return out;
}

}  // namespace pomerel::sfx

// pomerel-sfxgen OUTDIR: writes every clip the game asks for as OUTDIR/SFX/NAME.wav and
// OUTDIR/Music/NAME.wav, each balanced to its family's loudness and checked before it is written.  Run
// by the build; fails the build when a clip does not pass its checks.
// pomerel-sfxgen --loudness DIR: prints the loudness table of the clips under DIR, and exits 1 when a
// clip lies further from its family's median than the tolerance.
#include <chrono>
#include <cmath>
#include <string>
#include <filesystem>
#include <iostream>

#include "ClipCheck.h"
#include "EffectSynth.h"
#include "Loudness.h"
#include "MusicSynth.h"
#include "Wav.h"
#include "audio/SoundCatalogue.h"

namespace fs = std::filesystem;
using namespace pomerel;

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--loudness") {
        const auto rows = sfx::MeasureLoudness(argv[2]);
        std::cout << sfx::LoudnessTable(rows);
        for (const auto& row : rows) {
            if (row.missing || std::abs(row.offMedian) > sfx::kFamilyTolerance) return 1;
        }
        return 0;
    }
    if (argc != 2) {
        std::cerr << "usage: pomerel-sfxgen OUTDIR (the Sounds folder to fill)\n"
                     "       pomerel-sfxgen --loudness DIR (the loudness table of the clips there)\n";
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    const fs::path root = argv[1];
    std::error_code ec;
    fs::create_directories(root / "SFX", ec);
    fs::create_directories(root / "Music", ec);

    int written = 0, failed = 0;
    double seconds = 0;
    for (const auto& entry : SoundCatalogue::All()) {
        const bool music = entry.folder == ClipFolder::Music;
        sfx::Buffer clip = music ? sfx::SynthesiseMusic(entry.name) : sfx::SynthesiseEffect(entry);
        sfx::BalanceLoudness(clip, entry.folder, sfx::FamilyLoudness(entry.family));
        const fs::path path = root / (music ? "Music" : "SFX") / (std::string(entry.name) + ".wav");
        if (const std::string problem = sfx::CheckClip(clip, entry.folder); !problem.empty()) {
            std::cerr << "pomerel-sfxgen: " << entry.name << " " << problem << "\n";
            ++failed;
            continue;
        }
        if (!sfx::WriteWav(path, clip)) {
            std::cerr << "pomerel-sfxgen: cannot write " << path << "\n";
            ++failed;
            continue;
        }
        ++written;
        seconds += sfx::LengthSeconds(clip);
    }
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    std::cout << "pomerel-sfxgen: " << written << " clips (" << seconds << " s of sound) in " << ms.count()
              << " ms into " << root.string() << "\n";
    return failed == 0 ? 0 : 1;
}

// pomerel-sfxgen OUTDIR: writes every clip the game asks for as OUTDIR/SFX/NAME.wav and
// OUTDIR/Music/NAME.wav, checking each before it is written.  Run by the build; fails the build when a
// clip does not pass its checks.
#include <chrono>
#include <filesystem>
#include <iostream>

#include "ClipCheck.h"
#include "EffectSynth.h"
#include "MusicSynth.h"
#include "Wav.h"
#include "audio/SoundCatalogue.h"

namespace fs = std::filesystem;
using namespace pomerel;

// Makes one pass over the catalogue: synthesise, check, write. A clip that fails is counted and
// the loop goes on, so one run names every bad clip. Returns 2 for a wrong command line, 1 when a
// clip failed and 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: pomerel-sfxgen OUTDIR (the Sounds folder to fill)\n";
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    const fs::path root = argv[1];
    std::error_code ec;
    // These overloads do not throw, and ec is not read: a folder that could not be made shows up
    // below, when WriteWav fails for a clip meant for it.
    fs::create_directories(root / "SFX", ec);
    fs::create_directories(root / "Music", ec);

    int written = 0, failed = 0;
    double seconds = 0;
    for (const auto& entry : SoundCatalogue::All()) {
        const bool music = entry.folder == ClipFolder::Music;
        const sfx::Buffer clip = music ? sfx::SynthesiseMusic(entry.name) : sfx::SynthesiseEffect(entry);
        const fs::path path = root / (music ? "Music" : "SFX") / (std::string(entry.name) + ".wav");
        // An empty string means the clip passed. The check comes before the write, so a bad clip
        // does not replace a file from an earlier run.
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

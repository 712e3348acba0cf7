// The clips the build synthesised: every name the game asks for is there, as a 16-bit PCM WAV file
// that passes the listen-free checks (audible, sensible length, starts at once, no end click, music
// loops without a jump).  Read with the game's own reader: no outside audio tool is needed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "ClipCheck.h"
#include "EffectSynth.h"
#include "Wav.h"
#include "audio/SoundCatalogue.h"

namespace pomerel {
namespace {

namespace fs = std::filesystem;

// The build writes the clips under its own resources folder, where the game's SDL device looks.
fs::path ResourceFolder() {
    return fs::path(POMEREL_BINARY_DIR) / "resources";
}

TEST(GeneratedClipsTest, EveryCatalogueNameIsACheckedWavFile) {
    int checked = 0;
    for (const auto& entry : SoundCatalogue::All()) {
        SCOPED_TRACE(std::string(entry.name));
        const fs::path path =
            ResourceFolder() / FolderPath(entry.folder) / (std::string(entry.name) + ".wav");
        std::string error;
        const auto wav = sfx::ReadWav(path, error);
        ASSERT_TRUE(wav.has_value()) << path << ": " << error;
        EXPECT_EQ(wav->rate, sfx::kRate);
        EXPECT_EQ(wav->channels, 1);
        EXPECT_EQ(sfx::CheckClip(wav->samples, entry.folder), "");
        ++checked;
    }
    EXPECT_EQ(checked, static_cast<int>(SoundCatalogue::All().size()));
}

TEST(GeneratedClipsTest, CatalogueNamesAreUniqueAndHoldTheGamesFixedNames) {
    std::set<std::string> names;
    for (const auto& entry : SoundCatalogue::All()) {
        EXPECT_TRUE(names.emplace(entry.name).second) << "twice: " << entry.name;
        EXPECT_FALSE(entry.heardWhen.empty()) << entry.name;
    }
    for (const char* fixed :
         {"UI_BUTTON_1", "UI_BUTTON_2", "Popup - Complete Coin", "Mission Complete", "BGM", "Bgm1", "Bgm2"}) {
        EXPECT_NE(SoundCatalogue::Find(fixed), nullptr) << fixed;
    }
    EXPECT_EQ(SoundCatalogue::Find("BGM")->folder, ClipFolder::Music);
    EXPECT_EQ(SoundCatalogue::Find("bomb"), nullptr) << "names are case-sensitive";
}

// A clip name written in the game's code but missing from the catalogue would have no file and only
// log at run time; this finds it at test time.  Every string literal inside a PlaySound(...),
// PlayEffect(...) or music Play(...) call under src/ must be a catalogue name.
TEST(GeneratedClipsTest, EveryNameTheGameAsksForIsInTheCatalogue) {
    const std::regex call(R"((?:\bPlaySound|\bPlayEffect|MusicManager::Instance\(\)\.Play)\s*\(([^;{}]*))");
    const std::regex literal(R"re("([^"\\]*)")re");
    int found = 0;
    for (const auto& item : fs::recursive_directory_iterator(fs::path(POMEREL_SOURCE_DIR) / "src")) {
        const auto ext = item.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream file(item.path());
        std::stringstream text;
        text << file.rdbuf();
        const std::string code = text.str();
        if (code.find("Play") == std::string::npos) continue;  // the regex is slow; most files play nothing
        for (std::sregex_iterator c(code.begin(), code.end(), call), end; c != end; ++c) {
            const std::string args = (*c)[1];
            for (std::sregex_iterator l(args.begin(), args.end(), literal); l != end; ++l) {
                ++found;
                EXPECT_NE(SoundCatalogue::Find((*l)[1].str()), nullptr)
                    << (*l)[1] << " in " << item.path().lexically_relative(POMEREL_SOURCE_DIR);
            }
        }
    }
    RecordProperty("clip names found in the code", found);
}

// The checks themselves must catch what they promise, or the tests above prove nothing.
TEST(GeneratedClipsTest, ChecksRejectSilentLateClickingAndBadLengthClips) {
    const sfx::Buffer good = sfx::SynthesiseEffect(*SoundCatalogue::Find("BOMB"));
    ASSERT_EQ(sfx::CheckClip(good, ClipFolder::SFX), "");

    sfx::Buffer silent(good.size(), 0.0f);
    EXPECT_NE(sfx::CheckClip(silent, ClipFolder::SFX).find("quiet"), std::string::npos);

    sfx::Buffer late(static_cast<size_t>(sfx::Samples(0.2)), 0.0f);
    late.insert(late.end(), good.begin(), good.end());
    EXPECT_NE(sfx::CheckClip(late, ClipFolder::SFX).find("late"), std::string::npos);

    sfx::Buffer clicking = good;
    clicking.back() = 0.8f;
    EXPECT_NE(sfx::CheckClip(clicking, ClipFolder::SFX).find("click"), std::string::npos);

    sfx::Buffer tooLong;
    for (int i = 0; i < 4; ++i) tooLong.insert(tooLong.end(), good.begin(), good.end());
    EXPECT_NE(sfx::CheckClip(tooLong, ClipFolder::SFX).find("lasts"), std::string::npos);
    EXPECT_NE(sfx::CheckClip(good, ClipFolder::Music).find("lasts"), std::string::npos);
}

TEST(GeneratedClipsTest, ReaderRefusesWhatIsNotAPcmWav) {
    std::string error;
    EXPECT_FALSE(sfx::ReadWav(ResourceFolder() / "Sounds/SFX/NO_SUCH_CLIP.wav", error).has_value());
    EXPECT_EQ(error, "cannot open");
    EXPECT_FALSE(sfx::ReadWav(fs::path(POMEREL_SOURCE_DIR) / "CMakeLists.txt", error).has_value());
    EXPECT_EQ(error, "not a RIFF/WAVE file");
}

}  // namespace
}  // namespace pomerel

// The SDL2_mixer device on SDL's silent driver: it finds every generated clip by name, the managers
// play through it, and a broken or missing file is reported without a crash.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>

#include "TempDir.h"
#include "audio/MusicManager.h"
#include "audio/SFXManager.h"
#include "audio/SoundCatalogue.h"
#include "audio/sdl/SdlAudioDevice.h"
#include "foundation/Log.h"
#include "foundation/Timeline.h"

namespace pomerel {
namespace {

// Drives an SdlAudioDevice from listing a folder to playing what was found. SetUp picks SDL's
// silent driver through the environment, which has to happen before a test body builds its device,
// because SDL reads the variable when audio starts. LoadClips hands back the clips, and
// PlayOneShot and PlayMusic take them from there, so the tests that call the device directly list
// a folder first. What goes wrong is observed through a LogCapture rather than through return
// codes.
class SdlAudioDeviceTest : public testing::Test {
  protected:
    // Tests never sound through the machine's speakers.
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

std::set<std::string> Names(const std::vector<AudioClip>& clips) {
    std::set<std::string> names;
    for (const auto& clip : clips) names.insert(clip.name);
    return names;
}

TEST_F(SdlAudioDeviceTest, FindsEveryClipOfTheCatalogueInTheBuildsFolder) {
    SdlAudioDevice device;
    ASSERT_TRUE(device.IsOpen());
    const auto effects = device.LoadClips(ClipFolder::SFX);
    const auto music = device.LoadClips(ClipFolder::Music);
    const auto effectNames = Names(effects), musicNames = Names(music);
    // The check runs one way: a catalogue entry without a clip fails, while an extra clip in the
    // folder passes.
    for (const auto& entry : SoundCatalogue::All()) {
        const auto& names = entry.folder == ClipFolder::SFX ? effectNames : musicNames;
        EXPECT_TRUE(names.contains(std::string(entry.name))) << entry.name;
    }
    for (const auto& clip : effects) {
        EXPECT_GE(clip.id, 0);
        EXPECT_GT(clip.length, 0.01) << clip.name;
        EXPECT_LT(clip.length, 2.6) << clip.name;
    }
}

TEST_F(SdlAudioDeviceTest, AnEffectIsConvertedForTheOutputAtItsFirstPlayAndKept) {
    SdlAudioDevice device;
    ASSERT_TRUE(device.IsOpen());
    const auto effects = device.LoadClips(ClipFolder::SFX);
    EXPECT_EQ(device.ConvertedEffects(), 0u) << "listing an effect converts nothing";
    const auto bomb = std::find_if(effects.begin(), effects.end(), [](const AudioClip& c) { return c.name == "BOMB"; });
    // Stops the test here when the clip is missing, because the calls below dereference the
    // iterator.
    ASSERT_NE(bomb, effects.end());
    device.PlayOneShot(*bomb);
    // The second play must find the converted sound again; converting anew would make the count 2.
    device.PlayOneShot(*bomb);
    EXPECT_EQ(device.ConvertedEffects(), 1u);
}

TEST_F(SdlAudioDeviceTest, TheManagersPlayThroughIt) {
    AudioDevice::Install(std::make_shared<SdlAudioDevice>());
    LogCapture log;
    auto& sfx = SFXManager::Instance();
    for (int i = 0; i < 40; ++i) sfx.PlayEffect("BOMB", i * 0.01);  // more requests than voices
    sfx.PlayButtonEffect(ButtonSoundType::Close);
    sfx.SetVolumn(0);
    auto& music = MusicManager::Instance();
    music.Play("BGM");
    music.Pause();
    music.Resume();
    music.Stop(true);
    music.Play("Bgm2");
    // Lets work the managers have put on the main timeline run before the log is judged.
    Timeline::Main().RunFor(2);
    music.Stop(false);
    // The streamed message is evaluated only when the expectation fails, so front() is never
    // called on an empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST_F(SdlAudioDeviceTest, ABrokenFileIsReportedAndLeftOut) {
    test::TempDir dir;
    std::filesystem::create_directories(dir / "Sounds/SFX");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // device reads the folder.
    std::ofstream(dir / "Sounds/SFX/BROKEN.wav") << "not a sound";
    std::ofstream(dir / "Sounds/SFX/README.txt") << "not a clip either";
    LogCapture log;
    SdlAudioDevice device(dir.Path());
    EXPECT_TRUE(device.LoadClips(ClipFolder::SFX).empty());
    EXPECT_TRUE(log.Contains("Cannot load sound"));
    // Only the SFX folder was created, so this takes the missing-folder path, not the broken-file
    // one.
    EXPECT_TRUE(device.LoadClips(ClipFolder::Music).empty());
    EXPECT_TRUE(log.Contains("No sound folder"));
}

// The game's device lives to the very end of the program, after the app has shut SDL down.
TEST_F(SdlAudioDeviceTest, OutlivesSdlShuttingDown) {
    // Held by pointer so that the destructor can be run at a chosen moment, after SDL_Quit.
    auto device = std::make_unique<SdlAudioDevice>();
    const auto effects = device->LoadClips(ClipFolder::SFX);
    const auto music = device->LoadClips(ClipFolder::Music);
    ASSERT_FALSE(effects.empty());
    ASSERT_FALSE(music.empty());
    device->PlayOneShot(effects.front());
    device->PlayMusic(music.front(), true);
    SDL_Quit();
    // There is nothing to compare afterwards: the test passes if the destructor returns with an
    // effect and music having been started.
    device.reset();
}

}  // namespace
}  // namespace pomerel

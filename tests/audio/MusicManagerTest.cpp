// The music player: fades in and out on the virtual clock, pause and resume, the stored switch and
// missing tracks.
#include <gtest/gtest.h>

#include <memory>

#include "audio/AudioDevice.h"
#include "audio/MusicManager.h"
#include "audio/RecordingAudioDevice.h"
#include "data/GameData.h"
#include "foundation/KelSingleton.h"
#include "foundation/Log.h"
#include "foundation/SettingsStore.h"
#include "foundation/Timeline.h"

namespace pomerel {
namespace {

// Runs the music player against a recording device and reads back track, volume and start count.
// SetUp installs a recorder before a test first calls Music(); each test then gives orders to the
// manager and moves the shared main timeline by hand. Volumes change in steps on that timeline, so
// a fade stands still until the clock is run. Full volume on the device is 0.3, the manager's 1
// times 0.3.
class MusicManagerTest : public testing::Test {
  protected:
    void SetUp() override {
        // The first list names effects and stays empty; the second names the tracks Play can find,
        // so NoSuchTrack below is missing.
        device = std::make_shared<RecordingAudioDevice>(std::vector<std::string>{},
                                                        std::vector<std::string>{"BGM", "Bgm1", "Bgm2"});
        AudioDevice::Install(device);
    }

    MusicManager& Music() { return MusicManager::Instance(); }
    Timeline& Clock() { return Timeline::Main(); }

    std::shared_ptr<RecordingAudioDevice> device;
};

TEST_F(MusicManagerTest, ATrackLoopsAndFadesInOverThreeTenthsOfASecond) {
    Music().Play("BGM");
    EXPECT_EQ(device->MusicTrack(), "BGM");
    EXPECT_TRUE(device->MusicLooping());
    EXPECT_FLOAT_EQ(device->MusicVolume(), 0.0f);
    // Half of the 0.3 s fade gives half of the volume: 0.3 × 0.15 / 0.3 = 0.15. The tolerance
    // allows for the steps.
    Clock().RunFor(0.15);
    EXPECT_NEAR(device->MusicVolume(), 0.15f, 0.01f);
    Clock().RunFor(0.15);
    EXPECT_FLOAT_EQ(device->MusicVolume(), 0.3f);
    EXPECT_TRUE(Clock().Idle()) << "the fade ends with its last step";
}

TEST_F(MusicManagerTest, AFadedStopGoesSilentOverASecondAndTheNextPlayComesBack) {
    Music().Play("BGM");
    // One second is well past the fade-in, so the stop starts from the full 0.3.
    Clock().RunFor(1);
    Music().Stop(true);
    Clock().RunFor(0.5);
    EXPECT_NEAR(device->MusicVolume(), 0.15f, 0.01f);
    Clock().RunFor(0.5);
    EXPECT_FLOAT_EQ(device->MusicVolume(), 0.0f);
    EXPECT_TRUE(device->MusicPlaying()) << "the track runs on silently";

    // The silent track still counts as playing, yet asking for the same name starts it anew
    // instead of being ignored.
    Music().Play("BGM");
    EXPECT_EQ(device->MusicStarts().size(), 2u);
    Clock().RunFor(0.3);
    EXPECT_FLOAT_EQ(device->MusicVolume(), 0.3f);
}

TEST_F(MusicManagerTest, PlayDuringAFadeOutTakesOverFromTheVolumeReached) {
    Music().Play("Bgm1");
    Clock().RunFor(1);
    Music().Stop(true);
    Clock().RunFor(0.5);  // halfway down
    Music().Play("Bgm2");
    EXPECT_NEAR(device->MusicVolume(), 0.15f, 0.01f);
    // Half of the new fade covers half of the way from 0.15 to 0.3: 0.15 + 0.075 = 0.225.
    Clock().RunFor(0.15);
    EXPECT_NEAR(device->MusicVolume(), 0.225f, 0.01f) << "the fade-out no longer pulls it down";
    Clock().RunUntilIdle();
    EXPECT_FLOAT_EQ(device->MusicVolume(), 0.3f);
    EXPECT_EQ(device->MusicTrack(), "Bgm2");
}

TEST_F(MusicManagerTest, StopWithoutFadeEndsAtOnce) {
    Music().Play("BGM");
    // The stop lands 0.1 s into the 0.3 s fade-in. Running the clock out afterwards shows that no
    // leftover step brings the track back.
    Clock().RunFor(0.1);
    Music().Stop(false);
    EXPECT_FALSE(device->MusicPlaying());
    Clock().RunUntilIdle();
    EXPECT_EQ(device->MusicTrack(), "");
}

TEST_F(MusicManagerTest, PauseAndResumeAroundAVideo) {
    Music().Play("BGM");
    Clock().RunFor(1);
    Music().Pause();
    EXPECT_TRUE(device->MusicPaused());
    Music().Resume();
    EXPECT_TRUE(device->MusicPlaying());
    EXPECT_EQ(device->MusicStarts().size(), 1u) << "resuming does not restart the track";
}

TEST_F(MusicManagerTest, MusicSwitchedOffInTheStoreStaysSilent) {
    SettingsStore::Current().SetInt("IsMusicOn", 0);
    Music().Play("BGM");
    Clock().RunUntilIdle();
    EXPECT_FLOAT_EQ(Music().Volume(), 0.0f);
    EXPECT_FLOAT_EQ(device->MusicVolume(), 0.0f);

    // Switched on from the settings: the playing track sounds at once at 1 × 0.3.
    GameData::OnMusicVolumeChanged.Raise(1.0f);
    EXPECT_FLOAT_EQ(device->MusicVolume(), 0.3f);
    GameData::OnMusicVolumeChanged.Raise(0.0f);
    EXPECT_FLOAT_EQ(device->MusicVolume(), 0.0f);
}

TEST_F(MusicManagerTest, SwitchingOnAfterAFadedStopWaitsForTheNextTrack) {
    SettingsStore::Current().SetInt("IsMusicOn", 0);
    Music().Play("BGM");
    Music().Stop(true);
    // The volume is 1 again, but the stop is already under way, so the device stays at 0 until the
    // next Play fades in.
    Music().SetVolumn(1);
    Clock().RunUntilIdle();
    EXPECT_FLOAT_EQ(device->MusicVolume(), 0.0f);
    Music().Play("Bgm1");
    Clock().RunUntilIdle();
    EXPECT_FLOAT_EQ(device->MusicVolume(), 0.3f);
}

TEST_F(MusicManagerTest, AMissingTrackLogsOnceAndLeavesThePlayingOne) {
    LogCapture log;
    Music().Play("BGM");
    Music().Play("NoSuchTrack");
    Music().Play("NoSuchTrack");
    EXPECT_EQ(log.Count("No audio clip : NoSuchTrack"), 1);
    EXPECT_EQ(device->MusicTrack(), "BGM");
}

TEST_F(MusicManagerTest, AFadeStopsWhenTheManagerGoes) {
    Music().Play("BGM");
    // The manager goes while the fade-in is still at 0. Had a later step reached the device, the
    // volume would have risen.
    SingletonRegistry::ResetAllForTests();
    Clock().RunUntilIdle();
    EXPECT_FLOAT_EQ(device->MusicVolume(), 0.0f);
}

}  // namespace
}  // namespace pomerel

// The player's switches on the real settings file: each applies at once, and after a restart of
// the game (every service gone, the file closed and opened again) each is still what was chosen.
#include <gtest/gtest.h>

#include "TempDir.h"
#include "audio/AudioDevice.h"
#include "audio/MusicManager.h"
#include "audio/RecordingAudioDevice.h"
#include "audio/SFXManager.h"
#include "data/GameData.h"
#include "data/SqliteSettingsStore.h"
#include "foundation/EventManager.h"
#include "foundation/ReducedMotion.h"
#include "foundation/SettingsStore.h"
#include "foundation/SingletonRegistry.h"
#include "foundation/Timeline.h"
#include "foundation/Vibrator.h"

namespace pomerel {
namespace {

class Switches : public testing::Test {
protected:
    // The game starting: its settings file, its sound device, its players made afresh.
    void Start() {
        store = SqliteSettingsStore::Open(dir / "settings.db");
        ASSERT_TRUE(store);
        SettingsStore::Install(store);
        device = std::make_shared<RecordingAudioDevice>();
        AudioDevice::Install(device);
    }
    // The game ending: every service goes and the file is closed.
    void Stop() {
        SingletonRegistry::ResetAllForTests();
        AudioDevice::Install(nullptr);
        SettingsStore::Install(nullptr);
        store.reset();
    }
    void TearDown() override { Stop(); }

    // An effect played now: the volume it sounded at.
    float EffectVolume() {
        const size_t before = device->Effects().size();
        SFXManager::Instance().PlayEffect("BOMB");
        Timeline::Main().RunFor(0.5);
        return device->Effects().size() > before ? device->Effects().back().volume : -1.f;
    }

    test::TempDir dir;
    std::shared_ptr<SqliteSettingsStore> store;
    std::shared_ptr<RecordingAudioDevice> device;
};

TEST_F(Switches, EachAppliesAtOnceAndStaysAfterARestart) {
    Start();
    MusicManager::Instance().Play("BGM");
    Timeline::Main().RunFor(1);
    EXPECT_FLOAT_EQ(device->MusicVolume(), MusicManager::kVolumeScale) << "a fresh player hears the music";
    EXPECT_FLOAT_EQ(EffectVolume(), 1.f);

    GameData& data = GameData::Instance();
    data.SetIsMusicOn(false);
    EXPECT_FLOAT_EQ(device->MusicVolume(), 0.f) << "silent at once, not at the next track";
    data.SetIsSoundFxOn(false);
    EXPECT_FLOAT_EQ(EffectVolume(), 0.f);
    data.SetIsVibrationOn(false);
    const int pulses = Vibrator::Current().pulses;
    EventManager::Vibrate();
    EXPECT_EQ(Vibrator::Current().pulses, pulses);
    data.SetIsNotificationOn(false);
    ReducedMotion::Set(true);
    Stop();

    Start();
    MusicManager::Instance().Play("BGM");
    Timeline::Main().RunFor(1);
    EXPECT_EQ(device->MusicTrack(), "BGM");
    EXPECT_FLOAT_EQ(device->MusicVolume(), 0.f) << "music switched off stays off after a restart";
    EXPECT_FLOAT_EQ(EffectVolume(), 0.f);
    EXPECT_FALSE(GameData::Instance().IsMusicOn());
    EXPECT_FALSE(GameData::Instance().IsSoundFxOn());
    EXPECT_FALSE(GameData::Instance().IsVibrationOn());
    EXPECT_FALSE(GameData::Instance().IsNotificationOn());
    EXPECT_TRUE(ReducedMotion::IsOn());
    EXPECT_FLOAT_EQ(ReducedMotion::Scale(20), 20 * ReducedMotion::kShare);

    // Switched back on, the music sounds again at once.
    GameData::Instance().SetIsMusicOn(true);
    EXPECT_FLOAT_EQ(device->MusicVolume(), MusicManager::kVolumeScale);
}

}  // namespace
}  // namespace pomerel

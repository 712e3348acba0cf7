// The player's switches on the real settings file: each applies at once, and after a restart of
// the game (every service gone, the file closed and opened again) each is still what was chosen.
#include <gtest/gtest.h>

#include <algorithm>

#include "PlayScript.h"
#include "TempDir.h"
#include "audio/AudioDevice.h"
#include "audio/MusicManager.h"
#include "audio/RecordingAudioDevice.h"
#include "audio/SFXManager.h"
#include "data/GameData.h"
#include "data/SqliteSettingsStore.h"
#include "engine/Button.h"
#include "foundation/EventManager.h"
#include "foundation/ReducedMotion.h"
#include "foundation/SettingsStore.h"
#include "foundation/SingletonRegistry.h"
#include "foundation/Timeline.h"
#include "foundation/Vibrator.h"
#include "screens/meta/Indicator.h"
#include "screens/meta/KelPopup.h"
#include "screens/meta/MetaScreens.h"
#include "screens/meta/SettingPopup.h"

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

    // The settings popup opened from the title (today's bonus already taken).
    SettingPopup* OpenSettings() {
        RegisterMetaScreens();
        GameData::Instance().AddDailyBonusTimeADay();
        if (test::PlayScript("wait 0.2\ntap btnSetting\nexpect SettingPopup\nwait 0.6\n", "Title", renderer) != 0)
            return nullptr;
        return dynamic_cast<SettingPopup*>(KelPopup::Popups().back());
    }
    // The brightest the indicator's screen-wide flash of strength 0.8 gets.
    float FlashPeak() {
        Indicator& indicator = Indicator::Instance();
        indicator.ShowWhiteEffect(0.8f, 0.2, 0);
        float peak = 0;
        for (int frame = 0; frame < 30; ++frame) {
            Timeline::Main().AdvanceBy(Timeline::kFrame);
            TweenManager::Instance().Update();
            peak = std::max(peak, indicator.imgWhite->color.a);
        }
        return peak;
    }

    test::TempDir dir;
    HeadlessRenderer renderer;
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

TEST_F(Switches, TheSettingsPopupsReduceMotionSwitchCalmsTheNextFlashAndStaysAfterARestart) {
    Start();
    SettingPopup* popup = OpenSettings();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->btnReduceMotion->sprite, "toggle_off") << "a fresh player sees every motion";
    EXPECT_NEAR(FlashPeak(), 0.8f, 1e-4);

    ASSERT_EQ(test::PlayScript("tap btnReduceMotion\n", {}, renderer), 0);
    EXPECT_EQ(popup->btnReduceMotion->sprite, "toggle_on");
    EXPECT_EQ(store->GetInt(ReducedMotion::kKey, 0), 1) << "stored when tapped";
    EXPECT_NEAR(FlashPeak(), 0.8f * ReducedMotion::kShare, 1e-4) << "the very next flash is calmer";
    Stop();

    Start();
    popup = OpenSettings();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->btnReduceMotion->sprite, "toggle_on") << "still on after a restart";
    ASSERT_EQ(test::PlayScript("tap btnReduceMotion\n", {}, renderer), 0);
    EXPECT_EQ(popup->btnReduceMotion->sprite, "toggle_off");
    EXPECT_EQ(store->GetInt(ReducedMotion::kKey, 1), 0);
    EXPECT_NEAR(FlashPeak(), 0.8f, 1e-4);
}

}  // namespace
}  // namespace pomerel

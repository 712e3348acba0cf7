// The effect player: the hold that keeps one effect from stacking, the chainable rule, delays,
// volumes from the stored switch, button clicks and missing clips.
#include <gtest/gtest.h>

#include <memory>

#include "audio/AudioDevice.h"
#include "audio/ButtonClickSound.h"
#include "audio/RecordingAudioDevice.h"
#include "audio/SFXAnimatorPlayer.h"
#include "audio/SFXManager.h"
#include "data/GameData.h"
#include "foundation/KelSingleton.h"
#include "foundation/Log.h"
#include "foundation/SettingsStore.h"
#include "foundation/Timeline.h"

namespace pomerel {
namespace {

// Checks when, how often and how loud effects reach the device. PlayEffect puts a request on the
// main timeline, where it sounds after its delay, or a frame later when there is none; the
// recorder notes name, time and volume, which the tests read once the clock has run. A
// non-chainable play holds its clip for 0.18 s, and requests for that clip falling due meanwhile
// are dropped, not postponed. Button sounds go straight to the device, past both the wait and the
// hold.
constexpr double kFrame = Timeline::kFrame;

class SFXManagerTest : public testing::Test {
  protected:
    void SetUp() override {
        // Effects come first, music second; a name in neither list has no clip.
        device = std::make_shared<RecordingAudioDevice>(
            std::vector<std::string>{"BOMB", "ROCKET", "FARM_CARROT", "UI_BUTTON_1", "UI_BUTTON_2"},
            std::vector<std::string>{"BGM"});
        AudioDevice::Install(device);
    }

    SFXManager& Sfx() { return SFXManager::Instance(); }
    Timeline& Clock() { return Timeline::Main(); }

    // Keeps the order of the recorder, so two plays in the same frame give two equal entries.
    std::vector<double> TimesOf(std::string_view name) const {
        std::vector<double> times;
        for (const auto& play : device->Effects()) {
            if (play.name == name) times.push_back(play.time);
        }
        return times;
    }

    std::shared_ptr<RecordingAudioDevice> device;
};

TEST_F(SFXManagerTest, TwentyRequestsInOneFrameSoundOnceAndAgainAfterTheHold) {
    for (int i = 0; i < 20; ++i) Sfx().PlayEffect("BOMB", 0, false);
    // The second batch falls due at 0.2 + kFrame, 0.2 s after the first play and so past the 0.18
    // s hold. Within a batch the first request sounds and holds the clip, and the other 19 are
    // skipped.
    Clock().RunFor(0.2);
    for (int i = 0; i < 20; ++i) Sfx().PlayEffect("BOMB", 0, false);
    Clock().RunUntilIdle();

    const auto times = TimesOf("BOMB");
    ASSERT_EQ(times.size(), 2u);
    EXPECT_DOUBLE_EQ(times[0], kFrame);  // a request waits at least for the next frame
    EXPECT_DOUBLE_EQ(times[1], 0.2 + kFrame);
    // Running until idle includes the release of the second play, so no hold is left.
    EXPECT_FALSE(Sfx().IsHeld("BOMB"));
}

// Each case plays a script of requests (time asked, delay, chainable) and lists the times heard.
struct HoldCase {
    const char* what;
    // The times asked must not fall from one request to the next, as the clock is advanced to each
    // in turn.
    std::vector<std::tuple<double, double, bool>> requests;
    // A skipped request has no entry: two requests with one time heard mean that one was dropped.
    std::vector<double> heard;
};

TEST_F(SFXManagerTest, HoldAndChainableRules) {
    // The hold counts from the moment a play sounds and is tested when the next one falls due, not
    // when it is asked for. Delays of 0.4 and 0.6 asked at 0 both sound, being 0.2 s apart;
    // requests at 0 and 0.1 with a delay of 0.4 fall due at 0.4 and 0.5, so the second is skipped.
    const std::vector<HoldCase> cases = {
        {"chainable requests never block each other",
         {{0, 0, true}, {0, 0, true}, {0, 0, true}},
         {kFrame, kFrame, kFrame}},
        {"a chainable play is skipped while a non-chainable one holds",
         {{0, 0, false}, {0.1, 0, true}},
         {kFrame}},
        {"a chainable play does not hold the clip", {{0, 0, true}, {0, 0, false}}, {kFrame, kFrame}},
        {"inside the 0.18 s hold a second play is skipped", {{0, 0, false}, {0.15, 0, false}}, {kFrame}},
        {"right after the hold a second play sounds",
         {{0, 0, false}, {0.19, 0, false}},
         {kFrame, 0.19 + kFrame}},
        {"a delay counts from the request", {{0, 0.4, false}, {0.1, 0.4, false}}, {0.4}},
        {"delays apart by more than the hold both sound", {{0, 0.4, false}, {0, 0.6, false}}, {0.4, 0.6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture is built once for the whole test, so each case resets by hand: a new clock,
        // a manager with nothing held, and an empty recorder. Without this, plays of earlier cases
        // would be counted too.
        Timeline::ResetMain();
        SingletonRegistry::ResetAllForTests();
        SetUp();
        for (const auto& [at, delay, chainable] : c.requests) {
            // Moving the clock first runs what falls due before the request, such as the release
            // of an earlier hold.
            Clock().AdvanceTo(at);
            Sfx().PlayEffect("FARM_CARROT", delay, chainable);
        }
        Clock().RunUntilIdle();
        const auto times = TimesOf("FARM_CARROT");
        ASSERT_EQ(times.size(), c.heard.size());
        for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], c.heard[i], 1e-9);
    }
}

TEST_F(SFXManagerTest, TheHoldIsPerClip) {
    Sfx().PlayEffect("BOMB");
    Sfx().PlayEffect("ROCKET");
    // Dropped by the hold of the first BOMB, although ROCKET was asked for in between.
    Sfx().PlayEffect("BOMB");
    Clock().RunUntilIdle();
    EXPECT_EQ(device->EffectCount("BOMB"), 1);
    EXPECT_EQ(device->EffectCount("ROCKET"), 1);
}

TEST_F(SFXManagerTest, SwitchedOffEffectsRunThroughTheHoldSilently) {
    SettingsStore::Current().SetInt("IsSoundFxOn", 0);
    for (int i = 0; i < 5; ++i) Sfx().PlayEffect("BOMB");
    Clock().RunUntilIdle();
    // A volume of 0 does not drop the play: five requests still leave one, recorded at 0.
    ASSERT_EQ(device->EffectCount("BOMB"), 1);
    EXPECT_EQ(device->Effects()[0].volume, 0.0f);
    EXPECT_EQ(Sfx().Volume(), 0.0f);

    // The player data raises the switch; the next effect sounds.
    GameData::OnSoundFxVolumeChanged.Raise(1.0f);
    // The clock has run until idle, so the clip is released and this request is not skipped.
    Sfx().PlayEffect("BOMB");
    Clock().RunUntilIdle();
    ASSERT_EQ(device->EffectCount("BOMB"), 2);
    EXPECT_EQ(device->Effects()[1].volume, 1.0f);
}

TEST_F(SFXManagerTest, StoredSwitchDefaultsToOn) {
    EXPECT_EQ(Sfx().Volume(), 1.0f);
    EXPECT_EQ(device->EffectVolume(), 1.0f);
}

TEST_F(SFXManagerTest, AMissingClipLogsItsNameOnceAndPlaysNothing) {
    LogCapture log;
    for (int i = 0; i < 20; ++i) Sfx().PlayEffect("NO_SUCH_CLIP", 0.1, false);
    Clock().RunUntilIdle();
    EXPECT_TRUE(device->Effects().empty());
    EXPECT_EQ(log.Count("No audio clip : NO_SUCH_CLIP"), 1);
    EXPECT_TRUE(Clock().Idle());
}

TEST_F(SFXManagerTest, ButtonClicksPlayAtOnceAndAreNeverHeld) {
    Sfx().PlayButtonEffect(ButtonSoundType::Default);
    Sfx().PlayButtonEffect(ButtonSoundType::Default);
    Sfx().PlayButtonEffect(ButtonSoundType::Close);
    Sfx().PlayButtonEffect(static_cast<ButtonSoundType>(7));  // no such type: nothing
    // Both clicks are recorded at 0 though the clock never runs; the hold would have dropped the
    // second.
    EXPECT_EQ(TimesOf("UI_BUTTON_1"), (std::vector<double>{0, 0}));
    EXPECT_EQ(TimesOf("UI_BUTTON_2"), (std::vector<double>{0}));
    EXPECT_EQ(device->Effects().size(), 3u);
}

TEST_F(SFXManagerTest, ClickChannelPlaysTheButtonSoundWhileListened) {
    EventChannel<ButtonSoundType> clicks;
    {
        // The subscription ends with this block, so the third raise plays nothing and both counts
        // stay at 1.
        Subscription listening = ButtonClickSound::Listen(clicks);
        clicks.Raise(ButtonSoundType::Close);
        clicks.Raise(ButtonSoundType::Default);
    }
    clicks.Raise(ButtonSoundType::Default);
    EXPECT_EQ(device->EffectCount("UI_BUTTON_2"), 1);
    EXPECT_EQ(device->EffectCount("UI_BUTTON_1"), 1);
}

TEST_F(SFXManagerTest, ClickSoundOnlyForEnabledButtons) {
    ButtonClickSound close;
    close.buttonSoundType = ButtonSoundType::Close;
    close.OnClick(/*hasButton=*/true, /*buttonEnabled=*/false);
    EXPECT_EQ(device->EffectCount("UI_BUTTON_2"), 0);
    close.OnClick(true, true);
    close.OnClick(false, false);  // an object without a button always clicks
    EXPECT_EQ(device->EffectCount("UI_BUTTON_2"), 2);
}

TEST_F(SFXManagerTest, AnimationEventsPlayChainable) {
    Sfx().PlayEffect("ROCKET");  // a held clip still blocks the animation's play
    SFXAnimatorPlayer::PlaySound("ROCKET");
    // Chainable plays set no hold, so both sound in the same frame.
    SFXAnimatorPlayer::PlaySound("BOMB");
    SFXAnimatorPlayer::PlaySound("BOMB");
    Clock().RunUntilIdle();
    EXPECT_EQ(device->EffectCount("ROCKET"), 1);
    EXPECT_EQ(TimesOf("BOMB"), (std::vector<double>{kFrame, kFrame}));
}

TEST_F(SFXManagerTest, NothingPlaysAfterTheManagerHasGone) {
    Sfx().PlayEffect("BOMB", 0.4);
    Sfx().PlayEffect("ROCKET");
    Clock().RunFor(0.1);  // ROCKET plays and is held; its release is pending
    ASSERT_EQ(device->EffectCount("ROCKET"), 1);
    SingletonRegistry::ResetAllForTests();
    // BOMB's play at 0.4 and ROCKET's release were still due when the manager went. Running the
    // clock past them must neither play a clip nor reach into the destroyed manager.
    Clock().RunUntilIdle();
    EXPECT_EQ(device->EffectCount("BOMB"), 0);
}

TEST_F(SFXManagerTest, TheDefaultDeviceKnowsEveryClipOfTheGame) {
    AudioDevice::Install(nullptr);
    // Drops any manager tied to the fixture's device, so the next Instance() call builds one on
    // the default device.
    SingletonRegistry::ResetAllForTests();
    LogCapture log;
    SFXManager::Instance().PlayEffect("Popup - Complete Coin", 1.0);
    SFXManager::Instance().PlayEffect("UI_OPEN_CHEST");
    Clock().RunUntilIdle();
    // The cast is to a reference, so a default device of another type would throw and fail the
    // test.
    auto& recorder = dynamic_cast<RecordingAudioDevice&>(AudioDevice::Current());
    EXPECT_EQ(recorder.Effects().size(), 2u);
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace pomerel

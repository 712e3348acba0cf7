/*
 * Starts the game's services once per process, then moves on to the Title scene. On the first
 * visit coStart signs in, counts the launch and sets up the store, then lets coLoadServices work
 * through the numbered steps while it waits for servicesDone_. StartServicesAtOnce does the same
 * work in one go, without frames between. Both paths share the Started flag, so whichever comes
 * first does the work and a later splash only pauses before Title.
 */
#include "screens/meta/SplashScene.h"

#include <chrono>
#include <ctime>

#include "audio/MusicManager.h"
#include "audio/SFXManager.h"
#include "config/ConfigManager.h"
#include "data/GameData.h"
#include "data/SettingKeys.h"
#include "device/KelNative.h"
#include "engine/SceneDirector.h"
#include "engine/Tweens.h"
#include "foundation/Log.h"
#include "foundation/SettingsStore.h"
#include "foundation/Timeline.h"
#include "monetization/StoreManager.h"
#include "net/GameCenterManager.h"
#include "platform/SocialLogin.h"
#include "screens/meta/Indicator.h"
#include "screens/meta/KelAnimation.h"
#include "screens/meta/PrefabPool.h"
#include "screens/meta/SceneWidgets.h"
#include "screens/meta/SpritePool.h"
#include "screens/meta/SystemLanguage.h"

namespace pomerel {

namespace {

// The UTC date of now as "yyyyMMdd".
std::string TodayUtc() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    // The reentrant form fills the caller's struct instead of a shared static buffer.
    gmtime_r(&now, &utc);
    char text[16];
    // Eight digits and the terminator fit easily in the sixteen bytes.
    std::strftime(text, sizeof text, "%Y%m%d", &utc);
    return text;
}

}  // namespace

// A static local behind a reference, so callers both read and set the one flag that lasts for the
// whole process.
bool& SplashScene::Started() {
    static bool started = false;
    return started;
}

long long SplashScene::TicksSinceYearOne(long long unixSeconds) {
    constexpr long long kTicksAtUnixEpoch = 621'355'968'000'000'000LL;  // 1970-01-01 in such ticks
    // A tick is 100 nanoseconds, hence ten million a second. One day after the epoch, 86,400
    // seconds, gives 621,356,832,000,000,000, which needs 64 bits.
    return kTicksAtUnixEpoch + unixSeconds * 10'000'000LL;
}

void SplashScene::StartSocialLogin() {
    // Its activation report and deferred links belong to the phone's social service; the desktop's
    // development login has neither.
    SocialLogin::Current().Init({});
}

void SplashScene::CountLaunch() {
    auto& store = SettingsStore::Current();
    // A missing key reads as 0, so the first launch stores 1. This runs before step 0 of
    // LoadNextService, which logs the count including the current launch.
    store.SetInt(SettingKeys::KEY_LAUNCH_COUNT, store.GetInt(SettingKeys::KEY_LAUNCH_COUNT, 0) + 1);
}

void SplashScene::SetupStore() { StoreManager::Instance().SetupForGame(); }

// Does one numbered step and returns false once the number is past the last. Both callers count up
// from 0 and stop at the first false, so a new step must take the next free number; a gap would
// cut off the steps behind it.
bool SplashScene::LoadNextService(int step) {
    switch (step) {
        case 0: {
            // The player's properties for analytics, and the first start's moment, written once.
            auto& store = SettingsStore::Current();
            const std::string language = SystemLanguageName();
            const std::string country = KelNative::Instance().UserLocaleCountryCode();
            Log::Error(Log::Text("User properties : LaunchCount ", store.GetInt(SettingKeys::KEY_LAUNCH_COUNT, 0),
                                 ", Level ", GameData::Instance().Level(), ", Language ", language,
                                 ", Locale ", country));
            if (store.GetString(SettingKeys::FIRST_OPEN, "").empty()) {
                const auto now = std::chrono::system_clock::now().time_since_epoch();
                const long long seconds = std::chrono::duration_cast<std::chrono::seconds>(now).count();
                // Stored as text in whole seconds' worth of ticks. Later starts find it filled and
                // leave it alone.
                store.SetString(SettingKeys::FIRST_OPEN, std::to_string(TicksSinceYearOne(seconds)));
                Log::Error(Log::Text("User properties : FirstOpenDate ", TodayUtc()));
            }
            return true;
        }
        case 1:
            // Made at start-up with the remote configuration's fetch; it logs "ConfigManager
            // Loaded" as the fetched (or kept) values arrive.
            ConfigManager::Instance().Touch();
            return true;
        case 2:
            SpritePool::Instance().Touch();
            Log::Error("SpritePool Loaded");
            return true;
        case 3:
            PrefabPool::Instance().Touch();
            Log::Error("PrefabPool Loaded");
            return true;
        case 4:
            Indicator::Instance().Touch();
            KelAnimation::Instance().Touch();
            Log::Error("Indicator Loaded");
            return true;
        case 5:
            MusicManager::Instance().Touch();
            Log::Error("MusicManager Loaded");
            return true;
        case 6:
            SFXManager::Instance().Touch();
            Log::Error("SFXManager Loaded");
            return true;
        case 7:
            GameCenterManager::Instance().Touch();
            Log::Error("GameCenterManager Loaded");
            return true;
        default:
            return false;
    }
}

void SplashScene::StartServicesAtOnce() {
    if (Started()) return;
    // Set before the work begins, so a splash entered later skips the services.
    Started() = true;
    StartSocialLogin();
    CountLaunch();
    SetupStore();
    // The body is empty because the condition does the work: steps 0 to 7 return true and step 8
    // ends the loop.
    for (int step = 0; LoadNextService(step); ++step) {
    }
}

void SplashScene::Build() {
    SceneWidgets::AddBackdrop(*this);
    auto* star = Create<Image>("Logo", "star");
    star->size = {220, 220};
    star->position = {0, 160};
    auto* name = Create<Label>("Name", "Pomerel", 110);
    name->size = {640, 160};
    name->position = {0, -60};
    name->color = Color::Bytes(92, 62, 168);
}

void SplashScene::OnEnter() {
    // The punch is skipped if Build has not yet made the logo.
    if (Node* logo = Find("Logo")) Tweens::PunchScale(*logo, {0.25f, 0.25f}, 0.8, 6, 0.6f);
    runner_.Start(coStart());
}

Task SplashScene::coLoadServices() {
    // One service a frame, so every creation falls into a frame of its own and the logo keeps moving.
    for (int step = 0; LoadNextService(step); ++step) co_await NextFrame();
    // Set after the last step's frame has passed; coStart polls it every frame.
    servicesDone_ = true;
}

Task SplashScene::coStart() {
    // Must be read before the next line sets the flag, or the first visit would look like a
    // repeat.
    const bool first = !Started();
    Started() = true;
    if (first) {
        StartSocialLogin();
        CountLaunch();
        // Yielding between the early steps lets frames be drawn while the start-up work goes on.
        co_await NextFrame();
        SetupStore();
        co_await NextFrame();
        // Loading runs as a second task on the same runner, and the loop below holds this one back
        // until it has finished.
        runner_.Start(coLoadServices());
        while (!servicesDone_) co_await NextFrame();
    }
    // This second comes on top of the loading time, and it is the whole wait on a repeat visit.
    co_await Wait(1.0);
    SceneDirector::Instance().LoadScene("Title");
}

}  // namespace pomerel

// The start-up and the title screen, headless: the splash's order and launch books on the real
// settings file, the title's labels, its play routing, the consent popup and the credits' titles.
#include <gtest/gtest.h>

#include "PlayScript.h"

#include "TempDir.h"
#include "config/ConfigManager.h"
#include "data/GameData.h"
#include "data/SqliteSettingsStore.h"
#include "engine/Automation.h"
#include "engine/Button.h"
#include "engine/HeadlessRenderer.h"
#include "engine/Label.h"
#include "engine/SceneDirector.h"
#include "engine/TweenManager.h"
#include "foundation/Log.h"
#include "foundation/SettingsStore.h"
#include "foundation/SingletonRegistry.h"
#include "foundation/Timeline.h"
#include "level/LevelManager.h"
#include "net/SyncManager.h"
#include "screens/meta/GDPRPopup.h"
#include "screens/meta/KelPopup.h"
#include "screens/meta/MetaScreens.h"
#include "screens/meta/SplashScene.h"
#include "screens/meta/SupporterPanel.h"
#include "screens/meta/SystemLanguage.h"
#include "screens/meta/TitleScene.h"

namespace pomerel {
namespace {

// Each test begins with the screens registered and the daily bonus out of the way, so a popup
// counted here comes from the title or from the test itself.
class Title : public testing::Test {
protected:
    void SetUp() override {
        RegisterMetaScreens();
        // The daily bonus is not due: these tests are about the title itself.
        GameData::Instance().AddDailyBonusTimeADay();
    }
    // Started() hands out a reference to state that outlives a single test, so it is put back to
    // false for the next one.
    void TearDown() override { SplashScene::Started() = false; }
    int Play(const std::string& text, std::string firstScene = {}) {
        return test::PlayScript(text, std::move(firstScene), renderer);
    }
    // Null when the current scene is not the title, for instance after play has led to another
    // scene.
    TitleScene* Scene() { return dynamic_cast<TitleScene*>(SceneDirector::Instance().CurrentScene()); }
    HeadlessRenderer renderer;
};

TEST_F(Title, ShowsTheLevelAndCoinsAndFollowsASyncWithoutReopening) {
    // Set before the title loads, so the first labels show 1234 without an event. The level is
    // left alone, and a new player reads "Lv 1".
    GameData::Instance().SetCoin(1234);
    ASSERT_EQ(Play("wait 0.2\n", "Title"), 0);
    ASSERT_NE(Scene(), nullptr);
    EXPECT_EQ(Scene()->txtUserLevel->Text(), "Lv 1");
    EXPECT_EQ(Scene()->txtUserCoin->Text(), "1234");
    EXPECT_FALSE(Scene()->btnAdmin->active);

    GameData::Instance().SetCoin(99);
    // The hook is in place before the event because the handler consults it while Raise runs. It
    // is shared state, so it is cleared straight after, and the button stays visible although the
    // hook is gone. No frame is played in between: the labels have to change within Raise itself.
    TitleScene::IsAdmin() = [] { return true; };
    SyncManager::OnUserDataChanged.Raise();
    TitleScene::IsAdmin() = nullptr;
    EXPECT_EQ(Scene()->txtUserCoin->Text(), "99");
    EXPECT_TRUE(Scene()->btnAdmin->active);
}

TEST_F(Title, PlayGoesToTheNextLevelOrToTheMap) {
    struct Case {
        bool mapOn;
        int level;
        const char* scene;
    };
    // With the map switched off, level 1 goes straight into the game but level 2000 still goes to
    // the map. With it switched on, level 5 goes to the map too.
    for (const Case& c : {Case{false, 1, "Game"}, Case{false, 2000, "Stage"}, Case{true, 5, "Stage"}}) {
        SCOPED_TRACE(c.level);
        ConfigManager::Instance().STAGE_SCENE_ENABLED = c.mapOn;
        // Written straight to the settings under its key, before the title is loaded again for
        // this case.
        SettingsStore::Current().SetInt("LEVEL", c.level);
        // Zero is none of the levels tried, so the check after the tap cannot pass on a value left
        // from before. In the first case it has to turn from 0 into 1.
        LevelManager::Instance().CurrentLevel = 0;
        ASSERT_EQ(Play("wait 0.2\ntap btnStart\nwait 3.5\n", "Title"), 0);
        EXPECT_EQ(SceneDirector::Instance().CurrentSceneName(), c.scene);
        // The string_view makes this a comparison of text; comparing the two char pointers
        // directly would compare addresses.
        if (std::string_view(c.scene) == "Game") {
            EXPECT_EQ(LevelManager::Instance().CurrentLevel, c.level);
        }
    }
}

TEST_F(Title, TheConsentPopupAsksUntilConsentIsGiven) {
    // Consent has to be withdrawn before the scene loads, as the title opens the popup by itself
    // during the first half second.
    GameData::Instance().SetIsGDPRAccept(false);
    ASSERT_EQ(Play("wait 0.5\n", "Title"), 0);
    ASSERT_EQ(KelPopup::GetPopupCount(), 1);
    auto* popup = dynamic_cast<GDPRPopup*>(KelPopup::Popups().back());
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->btnAcceptOk->interactable) << "confirm waits for the tick";
    // Closed without a choice: nothing changes, and the next opening asks again.
    EXPECT_EQ(Play("back\nwait 0.6\n"), 0);
    EXPECT_EQ(KelPopup::GetPopupCount(), 0);
    EXPECT_FALSE(GameData::Instance().IsGDPRAccept());
    ASSERT_EQ(Play("wait 0.5\n", "Title"), 0);
    ASSERT_EQ(KelPopup::GetPopupCount(), 1);
    // The order matters: btnAccept is the tick that enables btnAcceptOk, which was not
    // interactable when the popup opened. The choice is then checked both through GameData and as
    // a stored 1.
    EXPECT_EQ(Play("tap btnAccept\ntap btnAcceptOk\nwait 0.6\n"), 0);
    EXPECT_EQ(KelPopup::GetPopupCount(), 0);
    EXPECT_TRUE(GameData::Instance().IsGDPRAccept());
    EXPECT_EQ(SettingsStore::Current().GetInt("IS_GDPR_ACCEPT", 0), 1);
}

TEST_F(Title, WithdrawingConsentAsksForItAgain) {
    ASSERT_EQ(Play("wait 0.2\n", "Title"), 0);
    // Opened directly by its prefab name under the title's popup parent. The wait before the tap
    // lets it finish opening.
    KelPopup::Create<GDPRPopup>("POPUP_GDPR_WITHDRAW", *Scene()->popupParent);
    EXPECT_EQ(Play("wait 0.5\ntap btnWithdrawYes\nwait 0.5\n"), 0);
    EXPECT_FALSE(GameData::Instance().IsGDPRAccept());
    ASSERT_EQ(KelPopup::GetPopupCount(), 1);
    auto* asking = dynamic_cast<GDPRPopup*>(KelPopup::Popups().back());
    ASSERT_NE(asking, nullptr);
    // The withdrawing and the asking popup are both GDPRPopup, so the cast cannot tell them apart.
    // The layout shows that the one now open is the question.
    EXPECT_EQ(asking->layout(), GDPRPopup::Layout::Accept);
}

TEST_F(Title, TheBackKeyAsksBeforeQuitting) {
    ASSERT_EQ(Play("wait 0.2\nback\nwait 0.6\n", "Title"), 0);
    EXPECT_EQ(KelPopup::GetPopupCount(), 1);
    EXPECT_EQ(Play("tap btnQuit\n"), 0);
    EXPECT_TRUE(SceneDirector::Instance().QuitRequested());
}

TEST(Splash, CountsLaunchesAndWritesTheFirstOpenOnceOnTheRealFile) {
    test::TempDir dir;
    std::string firstOpen;
    // Two launches share one settings file in the temporary folder. Everything else is torn down
    // at the end of each pass, so what the second launch knows comes from the file.
    for (int launch = 1; launch <= 2; ++launch) {
        auto store = SqliteSettingsStore::Open(dir / "settings.db");
        ASSERT_TRUE(store);
        SettingsStore::Install(store);
        RegisterMetaScreens();
        LogCapture log;
        SceneDirector& director = SceneDirector::Instance();
        director.LoadScene("Splash");
        HeadlessRenderer renderer;
        // Frames are driven by hand, in the same order as PlayScript, so that the loop can stop on
        // the frame where the title appears. The cap of 200 frames is about 3.3 s, and a splash
        // that hangs fails the check below.
        for (int frame = 0; frame < 200 && director.CurrentSceneName() != "Title"; ++frame) {
            Timeline::Main().AdvanceBy(Timeline::kFrame);
            TweenManager::Instance().Update();
            director.Draw(renderer);
        }
        EXPECT_EQ(director.CurrentSceneName(), "Title") << "a second after the services, with no fade";
        EXPECT_TRUE(log.Contains(Log::Text("User properties : LaunchCount ", launch)));
        EXPECT_EQ(log.Contains("FirstOpenDate"), launch == 1);
        // The services in their order, each in a frame of its own.
        const std::vector<std::string> order = {"SpritePool Loaded", "PrefabPool Loaded", "Indicator Loaded",
                                                "MusicManager Loaded", "SFXManager Loaded"};
        // Keeps the service lines in the order they were logged and drops the rest. Comparing
        // whole lists means that a missing, repeated or swapped service fails.
        std::vector<std::string> seen;
        for (const auto& line : log.Lines()) {
            if (std::find(order.begin(), order.end(), line) != order.end()) seen.push_back(line);
        }
        EXPECT_EQ(seen, order);
        // Remembered from the first launch only. The comparison below therefore proves something
        // on the second pass, where a rewritten value would differ.
        if (launch == 1) firstOpen = store->GetString("FirstOpen", "");
        EXPECT_EQ(store->GetInt("LAUNCH_COUNT", 0), launch);
        EXPECT_EQ(store->GetString("FirstOpen", ""), firstOpen) << "written once";
        // The services go while the store is still installed, and the splash flag is cleared so
        // that the next pass runs the start-up from the beginning.
        SingletonRegistry::ResetAllForTests();
        SplashScene::Started() = false;
        SettingsStore::Install(nullptr);
    }
    // A tick count of our era has 18 digits, so anything of 17 characters or fewer, an empty
    // string included, was not a full count.
    EXPECT_GT(firstOpen.size(), 17u);
}

TEST(Splash, FirstOpenCountsTicksOfAHundredNanosecondsFromYearOne) {
    // Unix time 0 lies 719,162 days after the start of year one: times 86,400 seconds and
    // 10,000,000 ticks a second, this is the constant. Later times add their seconds times
    // 10,000,000.
    EXPECT_EQ(SplashScene::TicksSinceYearOne(0), 621'355'968'000'000'000LL);
    // 2026-12-23 00:00:00 UTC.
    EXPECT_EQ(SplashScene::TicksSinceYearOne(1'797'984'000LL), 639'335'808'000'000'000LL);
}

TEST(Credits, TitlesFollowTheLanguageAndFallBackToEnglish) {
    using Korvanta::SupporterPanel;
    // Index 2 is the closing thanks. Swedish has no titles of its own and so gets the English
    // ones.
    EXPECT_EQ(SupporterPanel::TitlesFor("Korean")[2], "감사합니다.");
    EXPECT_EQ(SupporterPanel::TitlesFor("ChineseTraditional")[0], "KORVANTA 人");
    EXPECT_EQ(SupporterPanel::TitlesFor("Swedish")[2], "THANK YOU");
    EXPECT_EQ(SupporterPanel::TitlesFor("English")[1], "KORVANTA <color=RED>♥</color> our supporters");
    // The language code decides, and an encoding such as .UTF-8 is ignored. For Chinese the region
    // matters as well: TW is traditional and CN simplified. The plain "C" locale and languages
    // without titles, such as sv, give English.
    for (const auto& [locale, name] : std::vector<std::pair<const char*, const char*>>{
             {"de_AT.UTF-8", "German"}, {"zh_TW.UTF-8", "ChineseTraditional"}, {"zh_CN", "ChineseSimplified"},
             {"C", "English"}, {"sv_SE.UTF-8", "English"}, {"ja_JP", "Japanese"}}) {
        EXPECT_EQ(LanguageNameOf(locale), name) << locale;
    }
}

}  // namespace
}  // namespace pomerel

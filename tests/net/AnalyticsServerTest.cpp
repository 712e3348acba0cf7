// The game's analytics records and its game services against the real pomerel-server: records go
// in batches, are kept while the server cannot be reached or its answer is lost, and are stored
// once; a win reports the level to the leaderboard and the achievements it reached.
#include "InterceptingProxy.h"
#include "SyncFixture.h"
#include "config/BuildSettings.h"
#include "foundation/Log.h"
#include "net/Analytics.h"
#include "net/GameCenterManager.h"
#include "platform/LocalAnalytics.h"

namespace pomerel::test {
namespace {

// Runs the analytics service and the game centre manager over real HTTP, and lets the server's own
// report and answers decide whether the data arrived. Install puts a LocalAnalytics with short
// delays in place, the tests log through Analytics::Instance(), and StartsOf asks the server what
// it counted. The HTTP client's network switch, the installed service and the panel opener are
// shared by the whole process, so tests put them back when they are done. Nothing moves until
// PumpUntil runs, which is why checks made before a pump see requests and records still waiting.
class AnalyticsTest : public SyncTest {
protected:
    // Every call uses the same log file on the device, so a second Install within a test acts as a
    // restart: the new service finds the records the earlier one left unsent.
    std::shared_ptr<LocalAnalytics> Install(const std::string& url) {
        LocalAnalytics::Options options;
        options.logFile = device->Path() / "analytics.jsonl";
        options.serverUrl = url;
        options.batchSize = 4;
        // Both delays are well below the 0.1 to 0.3 seconds the tests pump for, so a record that
        // stays behind was held back and not merely early.
        options.sendDelay = 0.05;
        options.retryDelay = 0.05;
        auto service = std::make_shared<LocalAnalytics>(options);
        AnalyticsService::Install(service);
        return service;
    }
    void TearDown() override {
        AnalyticsService::Install(nullptr);
        // Done here too, so that a test ending with the network switched off does not hand that
        // state to the next one.
        HttpClient::Instance().SetReachable(true);
        SyncTest::TearDown();
    }
    // The starts the server counts for a level in its report.
    std::string StartsOf(int level) {
        std::string out;
        EXPECT_EQ(
            server->Admin(
                {"report", "levels", "--from", std::to_string(level), "--to", std::to_string(level)}, &out),
            0);
        std::istringstream in(out);
        std::string line, level_, starts;
        // The first line is dropped as the heading. A row starting "3 8" then gives "8"; without a
        // row the extraction fails and the result is "none", which differs from a count of zero.
        std::getline(in, line);
        if (!(in >> level_ >> starts)) return "none";
        return starts;
    }
};

TEST_P(AnalyticsTest, RecordsWaitForTheServerAndAreStoredOnceWhenAnAnswerIsLost) {
    InterceptingProxy proxy(server->Port());
    HttpClient::Instance().SetReachable(false);
    auto service = Install(proxy.BaseUrl());
    for (int i = 0; i < 7; ++i) Analytics::Instance().LogLevelStart(3);
    EXPECT_EQ(service->Unsent(), 7u);
    // The condition is never true, so this simply pumps for 0.2 seconds, four times the send
    // delay.
    PumpUntil([] { return false; }, 0.2);
    EXPECT_EQ(service->Unsent(), 7u) << "nothing can go while the network is down";

    // The network is back, and the first answer is lost on its way back.
    HttpClient::Instance().SetReachable(true);
    // The request still reaches the server and only the answer is lost, so the server may hold a
    // batch that the game believes unsent.
    proxy.DropAnswers(true);
    service->SendNow();
    // Waiting for IsSending to end as well lets the service deal with the lost answer before its
    // count is read.
    ASSERT_TRUE(PumpUntil([&] { return !proxy.Requests().empty() && !service->IsSending(); }));
    EXPECT_EQ(service->Unsent(), 7u);
    proxy.DropAnswers(false);
    // The next record after the retry time takes the waiting ones along.
    PumpUntil([] { return false; }, 0.1);
    Analytics::Instance().LogLevelStart(3);
    ASSERT_TRUE(PumpUntil([&] { return service->Unsent() == 0; }));
    // Seven records and the one after the retry time make 8. Counting the repeated batch of four
    // again would give 12.
    EXPECT_EQ(StartsOf(3), "8") << "a batch sent twice counts once";
    size_t events = 0;
    for (const auto& sent : proxy.Requests()) events += sent.path == "/Analytics/events";
    // Eight records need at least two batches of four, and the one whose answer was lost makes
    // three.
    EXPECT_GE(events, 3u);  // batches of at most four, one of them twice

    // A restart finds nothing left to send.
    service = Install(proxy.BaseUrl());
    EXPECT_EQ(service->Unsent(), 0u);
}

TEST_P(AnalyticsTest, RecordsOfAnEarlierRunGoAtTheNextStart) {
    auto offline = Install("");
    Analytics::Instance().LogLevelStart(8);
    Analytics::Instance().LogLevelStart(8);
    // Only the test's own reference goes; the service stays installed until the next Install
    // replaces it.
    offline.reset();
    auto online = Install(server->BaseUrl());
    EXPECT_EQ(online->Unsent(), 2u);
    ASSERT_TRUE(PumpUntil([&] { return online->Unsent() == 0; }));
    EXPECT_EQ(StartsOf(8), "2");
}

TEST_P(AnalyticsTest, AWithdrawalStopsWhatWaitsFromGoing) {
    InterceptingProxy proxy(server->Port());
    HttpClient::Instance().SetReachable(false);
    auto service = Install(proxy.BaseUrl());
    Data().SetIsGDPRAccept(true);
    // Logged with consent while the network is off, so it is still waiting when the consent is
    // withdrawn. The second record comes after the withdrawal, and neither may go.
    Analytics::Instance().LogLevelStart(5);
    Data().SetIsGDPRAccept(false);
    Analytics::Instance().LogLevelStart(5);
    HttpClient::Instance().SetReachable(true);
    // An explicit send, so that an empty request list cannot be put down to a timer that has not
    // run out.
    service->SendNow();
    PumpUntil([] { return false; }, 0.3);
    EXPECT_TRUE(proxy.Requests().empty());
    EXPECT_EQ(StartsOf(5), "none");
}

TEST_P(AnalyticsTest, AWinReportsTheLevelAndTheAchievementsReached) {
    auto& center = GameCenterManager::Instance();
    BuildSettings::Instance().Load(std::string(POMEREL_RESOURCES) + "/settings.json");
    // Not signed in: nothing is reported, and nothing is kept for later.
    center.ReportLeaderboardLevel(350);
    center.ReportLevelAchievement(350);
    EXPECT_EQ(HttpClient::Instance().InFlight(), 0u);

    ASSERT_TRUE(Login());
    ASSERT_TRUE(center.IsAuthenticated());
    center.ReportLeaderboardLevel(350);
    center.ReportLevelAchievement(350);
    // The reports must be answered before the loads below start, or the board could be read
    // without the new score.
    PumpUntil([] { return HttpClient::Instance().InFlight() == 0; });

    std::optional<GameCenterManager::Leaderboard> board;
    center.LoadLeaderboard([&](bool ok, const auto& b) {
        EXPECT_TRUE(ok);
        board = b;
    });
    std::vector<GameCenterManager::Achievement> achievements;
    center.LoadAchievements([&](bool ok, const auto& a) {
        EXPECT_TRUE(ok);
        achievements = a;
    });
    ASSERT_TRUE(PumpUntil([&] { return board && !achievements.empty(); }));
    ASSERT_TRUE(board->me.has_value());
    EXPECT_EQ(board->me->score, 350);
    EXPECT_EQ(board->me->rank, 1);
    EXPECT_EQ(board->me->name, "Alice");
    ASSERT_EQ(achievements.size(), 20u);
    // Level 350 completes the achievements for 100, 200 and 300; those from 400 on stay at 0.
    for (const auto& a : achievements) EXPECT_EQ(a.progress, a.level <= 300 ? 100 : 0) << a.level;
}

TEST_P(AnalyticsTest, ThePanelsSignInFirstWhenThePlayerIsNotSignedIn) {
    std::vector<GameCenterManager::Panel> opened;
    GameCenterManager::PanelOpener() = [&](GameCenterManager::Panel panel) { opened.push_back(panel); };
    LogCapture log;
    auto& center = GameCenterManager::Instance();
    SettingsStore::Current().SetInt("GameCenterFail", 1);
    center.ShowLeaderBoard();
    ASSERT_TRUE(PumpUntil([&] { return !opened.empty(); }, 20));
    EXPECT_TRUE(log.Contains("Social not authenticated"));
    EXPECT_TRUE(log.Contains("Authenticated, checking achievements"));
    // The default of 1 makes a missing key fail too: the sign-in has to have written 0.
    EXPECT_EQ(SettingsStore::Current().GetInt("GameCenterFail", 1), 0) << "the next start signs in again";
    center.ShowAchievement();
    // No pump is needed this time, as the player is already signed in and the panel opens within
    // the call.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], GameCenterManager::Panel::Achievements);

    // A sign-in that fails opens nothing.
    NewDevice("Bob");
    GameCenterManager::PanelOpener() = [&](GameCenterManager::Panel panel) { opened.push_back(panel); };
    // With the server stopped, the new device's sign-in has nothing to answer it.
    server.reset();
    log.Clear();
    bool done = false;
    GameCenterManager::Instance().ShowLeaderBoard();
    PumpUntil([&] { return (done = log.Contains("Failed to authenticate")); }, 20);
    EXPECT_TRUE(done);
    EXPECT_EQ(opened.size(), 2u);
    // The lambda refers to the local list, which ends with the test.
    GameCenterManager::PanelOpener() = nullptr;
}

TEST(GameCenterLevels, AchievementsUpToTheLevelReached) {
    EXPECT_TRUE(GameCenterManager::AchievementLevels(99).empty());
    // One achievement for each full hundred levels: 99 gives none, 350 gives three and 2001 gives
    // twenty.
    EXPECT_EQ(GameCenterManager::AchievementLevels(100), std::vector<int>{100});
    EXPECT_EQ(GameCenterManager::AchievementLevels(350), (std::vector<int>{100, 200, 300}));
    EXPECT_EQ(GameCenterManager::AchievementLevels(2001).size(), 20u);
    EXPECT_EQ(GameCenterManager::AchievementLevels(2001).back(), 2000);
}

// Each TEST_P above runs once per engine, with the engine's name as the suffix of the test name.
INSTANTIATE_TEST_SUITE_P(Engines, AnalyticsTest, testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace pomerel::test

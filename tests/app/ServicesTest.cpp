// The game's start-up services against the real pomerel-server: the remote configuration the
// server serves reaches the game and is kept for a launch without the server; the settings file
// and the server's address are in place (the splash counts the launches).
#include <gtest/gtest.h>

#include <fstream>

#include "ServerProcess.h"
#include "TempDir.h"
#include "app/Services.h"
#include "config/BuildSettings.h"
#include "config/ConfigManager.h"
#include "data/SqliteSettingsStore.h"
#include "foundation/KelSingleton.h"
#include "foundation/Log.h"
#include "foundation/SettingsStore.h"
#include "level/LevelManager.h"
#include "monetization/AdsManager.h"
#include "net/SyncManager.h"
#include "platform/HttpClient.h"

namespace pomerel {
namespace {

const std::filesystem::path kShipped = std::filesystem::path(POMEREL_RESOURCES) / "settings.json";

bool PumpUntil(const std::function<bool()>& done, double seconds = 10.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        const double left = std::chrono::duration<double>(end - std::chrono::steady_clock::now()).count();
        if (left <= 0) return false;
        HttpClient::Instance().WaitForWork(left);
        GameServices::PollFrame();
    }
    return true;
}

class ServicesTest : public testing::Test {
protected:
    test::TempDir dir;

    // A server whose operator has put the game in the A/B group "Wiring".
    std::unique_ptr<test::ServerProcess> StartServer() {
        std::filesystem::create_directories(dir / "server");
        std::ofstream(dir / "server" / "remote-config.json")
            << R"({"AB_GROUP":"Wiring","REVIEW_POPUP_LEVEL":33})";
        return std::make_unique<test::ServerProcess>("sqlite:" + (dir / "server" / "pomerel.db").string(),
                                                     dir / "server");
    }
};

TEST_F(ServicesTest, TheServersRemoteConfigurationIsAppliedAndKeptForALaunchWithoutIt) {
    {
        auto server = StartServer();
        GameServices::Start({server->BaseUrl(), dir / "game", kShipped, "ada"});
        EXPECT_EQ(SyncManager::Instance().client.serverUrl, server->BaseUrl());
        EXPECT_EQ(SyncManager::Instance().client.bundleID, "com.korvanta.pomerel");
        EXPECT_EQ(ConfigManager::Instance().YOUTUBE_URL, BuildSettings::Instance().youtubeUrl);
        ASSERT_TRUE(PumpUntil([] { return ConfigManager::Instance().AB_GROUP == "Wiring"; }));
        EXPECT_EQ(ConfigManager::Instance().REVIEW_POPUP_LEVEL, 33);
        EXPECT_TRUE(std::filesystem::exists(dir / "game" / "settings.db"));
        EXPECT_TRUE(AdsManager::Instance().Started()) << "the ads start with the build settings' ids";
        // The game ends here: its client lets go of the kept-alive connection before the server stops.
        SingletonRegistry::ResetAllForTests();
    }

    // The next launch has no build settings at all: offline at once, on the values of the last fetch.
    SettingsStore::Install(nullptr);
    LogCapture log;
    GameServices::Start({{}, dir / "game", dir / "missing.json", "ada"});
    EXPECT_FALSE(HttpClient::Instance().IsReachable());
    EXPECT_TRUE(log.Contains("missing.json is missing"));
    EXPECT_TRUE(log.Contains("No game server address: playing offline"));
    EXPECT_TRUE(log.Contains("Fetch encountered an error."));
    EXPECT_FALSE(AdsManager::Instance().Started());
    EXPECT_TRUE(log.Contains("no ad application id"));
    EXPECT_EQ(ConfigManager::Instance().AB_GROUP, "Wiring");
}

TEST_F(ServicesTest, AServerThatIsNotThereLeavesTheBuiltInValuesAndNothingWaits) {
    LogCapture log;
    // Port 9 on loopback: nobody listens, the connection is refused at once.
    GameServices::Start({"http://127.0.0.1:9", dir / "game", kShipped, "ada"});
    ASSERT_TRUE(PumpUntil([&] { return log.Contains("Fetch encountered an error."); }));
    EXPECT_EQ(ConfigManager::Instance().AB_GROUP, "Default");
    EXPECT_TRUE(HttpClient::Instance().IsReachable());
    EXPECT_EQ(HttpClient::Instance().InFlight(), 0u);
}

TEST_F(ServicesTest, OfflineSendsNothingWhateverTheBuildSettingsSay) {
    LogCapture log;
    GameServices::Start({"http://127.0.0.1:9", dir / "game", kShipped, "ada", true});
    EXPECT_FALSE(HttpClient::Instance().IsReachable());
    EXPECT_EQ(SyncManager::Instance().client.serverUrl, "");
    EXPECT_TRUE(log.Contains("Playing offline"));
    EXPECT_FALSE(log.Contains("Request failed"));
    EXPECT_EQ(HttpClient::Instance().InFlight(), 0u);
}

// What an earlier launch may have left in the settings file as the activated remote configuration.
void CacheRemoteConfiguration(const std::filesystem::path& folder, const std::string& document) {
    auto store = SqliteSettingsStore::Open(folder / SqliteSettingsStore::FileName);
    ASSERT_TRUE(store);
    store->SetString("REMOTE_CONFIG", document);
    store->SetString("REMOTE_CONFIG_TIME", "1797984000");
}

TEST_F(ServicesTest, ADeepCachedRemoteConfigurationIsDroppedAndTheGameStartsOnItsDefaults) {
    // Nested far past what the parser's recursive copy could take before it was counted.
    const std::string deep = std::string(200'000, '[') + std::string(200'000, ']');
    CacheRemoteConfiguration(dir / "game",
                             R"({"AB_GROUP":"Cached","STAGES":)" + deep + R"(,"REVIEW_POPUP_LEVEL":9})");
    LogCapture log;
    GameServices::Start({{}, dir / "game", dir / "missing.json", "ada"});
    ASSERT_TRUE(PumpUntil([&] { return log.Contains("Fetch encountered an error."); }));
    EXPECT_EQ(log.Count("The cached remote configuration nests deeper than 64 levels; dropping it"), 1);
    EXPECT_EQ(ConfigManager::Instance().AB_GROUP, "Default");
    EXPECT_EQ(ConfigManager::Instance().REVIEW_POPUP_LEVEL, 20);
    EXPECT_FALSE(SettingsStore::Current().HasKey("REMOTE_CONFIG"));  // not met again at the next start
    EXPECT_FALSE(SettingsStore::Current().HasKey("REMOTE_CONFIG_TIME"));
    ASSERT_NE(LevelManager::Instance().GetLevelData(1), nullptr);
    EXPECT_EQ(LevelManager::Instance().GetLevelData(1)->move, 20);
}

TEST_F(ServicesTest, ADeepLevelInsideTheCachedStagesTextSpoilsOnlyThatKey) {
    // STAGES in the service's text form, holding a level text nested without end.
    const std::string deep = std::string(200'000, '[') + std::string(200'000, ']');
    CacheRemoteConfiguration(
        dir / "game", R"({"AB_GROUP":"Cached","STAGES":"{\"1\":{\"move\":9,\"cells\":)" + deep + R"(}}"})");
    LogCapture log;
    GameServices::Start({{}, dir / "game", dir / "missing.json", "ada"});
    ASSERT_TRUE(PumpUntil([&] { return log.Contains("ConfigManager Loaded"); }));
    EXPECT_TRUE(log.Contains("Remote value STAGES is not a map of level numbers to levels"));
    EXPECT_EQ(ConfigManager::Instance().AB_GROUP, "Cached");
    EXPECT_TRUE(ConfigManager::Instance().STAGES.empty());
    ASSERT_NE(LevelManager::Instance().GetLevelData(1), nullptr);
    EXPECT_EQ(LevelManager::Instance().GetLevelData(1)->move, 20);  // the shipped level 1
}

TEST_F(ServicesTest, StoppingClosesTheSettingsFileAndItsJournal) {
    GameServices::Start({{}, dir / "game", dir / "missing.json", "ada"});
    EXPECT_TRUE(std::filesystem::exists(dir / "game" / "settings.db-wal"));
    GameServices::ShutDown();
    EXPECT_FALSE(std::filesystem::exists(dir / "game" / "settings.db-wal"));
    EXPECT_FALSE(std::filesystem::exists(dir / "game" / "settings.db-shm"));
}

}  // namespace
}  // namespace pomerel

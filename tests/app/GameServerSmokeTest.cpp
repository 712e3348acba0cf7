// The real game under a virtual display, started with --server against the real pomerel-server:
// the remote configuration the operator set reaches the game and is kept in its settings file, which
// is closed cleanly when the game quits.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "ServerProcess.h"
#include "TempDir.h"
#include "data/SqliteSettingsStore.h"

namespace pomerel {
namespace {

bool OnPath(const char* program) {
    return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Runs the game under Xvfb against the server with the script dir/script.txt, its data in dir/game
// and its output in dir/log.txt; the exit status.
int RunGame(const std::filesystem::path& dir, const test::ServerProcess& server) {
    const std::string command = std::string("xvfb-run -a -s '-screen 0 720x1300x24' ") + POMEREL_BINARY_DIR +
                                "/src/app/pomerel --server " + server.BaseUrl() + " --data-dir " +
                                (dir / "game").string() + " --automation " + (dir / "script.txt").string() +
                                " > " + (dir / "log.txt").string() + " 2>&1";
    return std::system(command.c_str());
}

TEST(GameServerSmoke, TheGameFetchesTheRemoteConfigurationFromTheServerItIsPointedAt) {
    if (!OnPath("xvfb-run"))
        GTEST_SKIP() << "xvfb-run is not installed (apt-get install xvfb): the game cannot be started";
    test::TempDir dir;
    std::filesystem::create_directories(dir / "server");
    std::ofstream(dir / "server" / "remote-config.json") << R"({"AB_GROUP":"WiringSmoke"})";
    test::ServerProcess server("sqlite:" + (dir / "server" / "pomerel.db").string(), dir / "server");

    std::ofstream(dir / "script.txt") << "wait 2\nquit\n";
    const int status = RunGame(dir.Path(), server);
    const std::string log = ReadFile(dir / "log.txt");
    ASSERT_EQ(status, 0) << log;
    EXPECT_NE(log.find("Fetch completed successfully!"), std::string::npos) << log;
    // A clean quit closes the settings file, and SQLite takes its journal files away with it.
    EXPECT_TRUE(std::filesystem::exists(dir / "game" / "settings.db"));
    EXPECT_FALSE(std::filesystem::exists(dir / "game" / "settings.db-wal"));
    EXPECT_FALSE(std::filesystem::exists(dir / "game" / "settings.db-shm"));

    auto store = SqliteSettingsStore::Open(dir / "game" / SqliteSettingsStore::FileName);
    ASSERT_NE(store, nullptr);
    EXPECT_NE(store->GetString("REMOTE_CONFIG", "").find(R"("AB_GROUP":"WiringSmoke")"), std::string::npos)
        << store->GetString("REMOTE_CONFIG", "");
    EXPECT_EQ(store->GetInt("LAUNCH_COUNT", 0), 1);
}

// A purchase made by automation in the running game: the store's own window opens over the screen,
// its Confirm button is tapped through the real input path, and the player has the coins and items
// in the settings file, the server the receipt.
TEST(GameServerSmoke, APurchaseConfirmedInTheStoresWindowIsGranted) {
    if (!OnPath("xvfb-run"))
        GTEST_SKIP() << "xvfb-run is not installed (apt-get install xvfb): the game cannot be started";
    test::TempDir dir;
    std::filesystem::create_directories(dir / "server");
    test::ServerProcess server("sqlite:" + (dir / "server" / "pomerel.db").string(), dir / "server");

    std::ofstream(dir / "script.txt") << "wait 2\npurchase com.korvanta.pomerel.iap.bundle30\nwait 1\n"
                                         "screenshot " << (dir / "confirm.png").string()
                                      << "\ntap btnStoreConfirm\nwait 1.5\nquit\n";
    const int status = RunGame(dir.Path(), server);
    const std::string log = ReadFile(dir / "log.txt");
    ASSERT_EQ(status, 0) << log;
    EXPECT_NE(log.find("Automation purchase granted : com.korvanta.pomerel.iap.bundle30"), std::string::npos) << log;
    EXPECT_TRUE(std::filesystem::exists(dir / "confirm.png"));

    auto store = SqliteSettingsStore::Open(dir / "game" / SqliteSettingsStore::FileName);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("COIN", 0), 200 + 2200);
    EXPECT_EQ(store->GetInt("ITEM_RAINBOW", 0), 3 + 7);
    EXPECT_EQ(store->GetInt("com.korvanta.pomerel.iap.bundle30", 0), 1);
}

// The leaderboard panel as a developer opens it: the game signs in first, the panel is shown, and
// the game's analytics log holds the screen, the sign-in and the panel.
TEST(GameServerSmoke, TheLeaderboardPanelSignsInAndIsRecorded) {
    if (!OnPath("xvfb-run"))
        GTEST_SKIP() << "xvfb-run is not installed (apt-get install xvfb): the game cannot be started";
    test::TempDir dir;
    test::ServerProcess server("sqlite:" + (dir / "server.db").string(), dir.Path());
    std::ofstream(dir / "script.txt") << "wait 1\nleaderboard\nwait 2\ntap btnClose\nwait 1\nquit\n";
    const std::string command = std::string("xvfb-run -a -s '-screen 0 720x1300x24' ") + POMEREL_BINARY_DIR +
                                "/src/app/pomerel --scene Gallery --server " + server.BaseUrl() + " --data-dir " +
                                (dir / "game").string() + " --automation " + (dir / "script.txt").string() +
                                " > " + (dir / "log.txt").string() + " 2>&1";
    const int status = std::system(command.c_str());
    const std::string log = ReadFile(dir / "log.txt");
    ASSERT_EQ(status, 0) << log;  // every step ran, the panel's close button among them
    EXPECT_NE(log.find("Authenticated, checking achievements"), std::string::npos) << log;
    const std::string records = ReadFile(dir / "game" / "analytics.jsonl");
    for (const char* expected : {R"("kind":"screen","name":"Gallery")", R"("name":"login","params":{"method":"social","success":1})",
                                 R"("name":"ShowPopup_LeaderboardPopup")"})
        EXPECT_NE(records.find(expected), std::string::npos) << expected << " in\n" << records;
}

}  // namespace
}  // namespace pomerel

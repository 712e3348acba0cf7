// Two pomerel-server processes on one PostgreSQL database, clients spread over both, and one
// server killed in the middle: no coin is made or lost, and no request id is applied twice.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <pqxx/pqxx>
#include <random>
#include <thread>

#include "GameClient.h"
#include "ServerProcess.h"
#include "TestDatabase.h"

namespace pomerel::test {
namespace {

constexpr const char* kSharedKey = "8899aabbccddeeff00112233445566778899aabbccddeeff0011223344556677";

TEST(ServerScaleOut, TwoServersOnOneDatabaseKeepEveryCoinWhenOneIsKilled) {
    TestDatabase database("postgresql");
    if (!database.SkipReason().empty()) GTEST_SKIP() << database.SkipReason();
    // Servers in front of one database share the key, so a session of one is good on the other.
    std::vector<std::filesystem::path> dirs = {database.DataDir() / "a", database.DataDir() / "b"};
    for (const auto& dir : dirs) {
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "pomerel-server.key") << kSharedKey << "\n";
    }
    ServerProcess survivor(database.Url(), dirs[0]);
    ServerProcess victim(database.Url(), dirs[1]);

    constexpr int kPlayers = 4, kClients = 8, kSyncsEach = 40;
    constexpr int64_t kStartCoins = 1000;
    struct Player {
        int64_t userId = 0;
        std::string session;
        std::atomic<int64_t> acknowledged{0};
    };
    std::vector<Player> players(kPlayers);
    for (int p = 0; p < kPlayers; ++p) {
        GameClient client(survivor.Port());
        const auto login = client.Login("Scale" + std::to_string(p), {{"coin", kStartCoins}});
        ASSERT_EQ(StatusOf(login), 0) << login.dump();
        players[static_cast<size_t>(p)].userId = login["user_packet"]["userID"].get<int64_t>();
        players[static_cast<size_t>(p)].session = login["sessionToken"].get<std::string>();
    }

    std::atomic<int> answered{0}, givenUp{0}, resent{0};
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c) {
        clients.emplace_back([&, c] {
            // Half the clients start on the server that will be killed; they move over when it fails.
            auto client = std::make_unique<GameClient>(c % 2 ? victim.Port() : survivor.Port());
            bool moved = c % 2 == 0;
            std::mt19937 random(static_cast<unsigned>(c + 1));
            std::uniform_int_distribution<int> coins(1, 100);  // only gains: a double count would show
            for (int i = 0; i < kSyncsEach; ++i) {
                Player& player = players[static_cast<size_t>((c + i) % kPlayers)];
                const int diff = coins(random);
                const nlohmann::json request = {
                    {"sessionToken", player.session},
                    {"userID", player.userId},
                    {"requestID", "c" + std::to_string(c) + "-" + std::to_string(i)},
                    {"coinDiff", diff}};
                bool acknowledged = false;
                // The game's rule after a failed call: send the same request again, same request id.
                for (int attempt = 0; attempt < 100 && !acknowledged; ++attempt) {
                    const auto answer = client->Call("/user/SyncUser", request);
                    if (StatusOf(answer) == 0) {
                        acknowledged = true;
                        break;
                    }
                    ++resent;
                    if (!moved) {
                        client = std::make_unique<GameClient>(survivor.Port());
                        moved = true;
                    }
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                }
                if (acknowledged) {
                    player.acknowledged += diff;
                    ++answered;
                } else {
                    ++givenUp;
                }
            }
        });
    }
    // Mid-run: once a third of the syncs are answered, the second server dies without a word.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (answered.load() < kClients * kSyncsEach / 3 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    victim.Kill();
    for (auto& client : clients) client.join();

    EXPECT_EQ(givenUp.load(), 0);
    EXPECT_GT(resent.load(), 0) << "the kill came too late to cut any request off";
    GameClient check(survivor.Port());
    for (const auto& player : players) {
        const auto final =
            check.Call("/user/SyncUser",
                       {{"sessionToken", player.session}, {"userID", player.userId}, {"requestID", "final"}});
        ASSERT_EQ(StatusOf(final), 0) << final.dump();
        EXPECT_EQ(final["user_packet"]["coin"].get<int64_t>(), kStartCoins + player.acknowledged.load())
            << "account " << player.userId;
    }
    // Every request id of the run is on record as applied (once: the id is the table's key).
    pqxx::connection connection(database.Url());
    pqxx::work work(connection);
    const auto applied = work.exec1("SELECT count(*) FROM applied_requests WHERE request_id LIKE 'c%'");
    EXPECT_EQ(applied[0].as<int>(), kClients * kSyncsEach);
}

}  // namespace
}  // namespace pomerel::test

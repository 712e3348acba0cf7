// Coins are never made or lost: concurrent syncs of one account add up exactly, and one request
// id is applied once however often and however concurrently it arrives.
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <thread>

#include "ServerFixture.h"

namespace pomerel::test {
namespace {

class ServerConcurrency : public ServerFixture {};

// Each client adds up the diffs the server acknowledged, and the final totals must equal the
// starting totals plus those sums; a lost or doubled update would break the equality.
TEST_P(ServerConcurrency, EightClientsSyncingOneAccountLoseNoCoin) {
    constexpr int kClients = 8;
    constexpr int kSyncsEach = 25;
    // The start is high enough that totals cannot reach zero, where the server clamps them and the
    // sums would no longer match. The worst case is 200 syncs of -200 coins and -2 hammers, which
    // still leaves 60000 coins and 600 hammers.
    const auto player = SignIn("Kim", {{"coin", 100000}, {"actionHammer", 1000}});
    std::atomic<int64_t> acknowledgedCoins{0};
    std::atomic<int64_t> acknowledgedHammers{0};
    std::atomic<int> failures{0};
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c) {
        clients.emplace_back([&, c] {
            GameClient client(server_->Port());
            // Fixed seeds give each client its own sequence of diffs, the same on every run.
            std::mt19937 random(static_cast<unsigned>(c + 1));
            std::uniform_int_distribution<int> coins(-200, 300), hammers(-2, 3);
            for (int i = 0; i < kSyncsEach; ++i) {
                const int coinDiff = coins(random);
                const int hammerDiff = hammers(random);
                const auto answer =
                    Sync(player, {{"coinDiff", coinDiff}, {"actionHammerDiff", hammerDiff}}, "", &client);
                if (StatusOf(answer) == 0) {
                    acknowledgedCoins += coinDiff;
                    acknowledgedHammers += hammerDiff;
                } else {
                    ++failures;
                }
            }
        });
    }
    for (auto& client : clients) client.join();
    EXPECT_EQ(failures.load(), 0);
    // A sync without diffs changes no total, so it serves to read them.
    const auto final = Sync(player, {});
    EXPECT_EQ(final["user_packet"]["coin"].get<int64_t>(), 100000 + acknowledgedCoins.load());
    EXPECT_EQ(final["user_packet"]["actionHammer"].get<int64_t>(), 1000 + acknowledgedHammers.load());
}

TEST_P(ServerConcurrency, OneRequestIdIsAppliedOnce) {
    const auto player = SignIn("Lee", {{"coin", 10}});
    // Twice in a row.
    const auto first = Sync(player, {{"coinDiff", 7}}, "twice");
    // The whole answers are compared, so the repeat must return the first result, not just leave
    // the coins alone.
    EXPECT_EQ(Sync(player, {{"coinDiff", 7}}, "twice"), first);
    EXPECT_EQ(first["user_packet"]["coin"], 17);

    // From 16 threads at once: one applies it, every other gets the same answer.
    constexpr int kThreads = 16;
    // Sized before the threads start, so each writes only its own element and no lock is needed.
    std::vector<nlohmann::json> answers(kThreads);
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            GameClient client(server_->Port());
            // Every thread counts itself in and then spins until all 16 are ready, so that the
            // requests go out as close together as possible.
            ++ready;
            while (ready.load() < kThreads) std::this_thread::yield();
            answers[static_cast<size_t>(t)] = Sync(player, {{"coinDiff", 100}}, "sixteen", &client);
        });
    }
    for (auto& thread : threads) thread.join();
    // Read only after the joins, when no thread writes any more.
    for (const auto& answer : answers) {
        ASSERT_EQ(StatusOf(answer), 0) << answer.dump();
        EXPECT_EQ(answer, answers[0]);
    }
    // One application gives 17 + 100 = 117; sixteen would give 1617.
    EXPECT_EQ(answers[0]["user_packet"]["coin"], 117);
    // The stored total is checked too, since equal answers alone would not show that the diff was
    // added once.
    EXPECT_EQ(Sync(player, {})["user_packet"]["coin"], 117);
}

INSTANTIATE_TEST_SUITE_P(Engines, ServerConcurrency, testing::Values("sqlite", "postgresql"), EngineName);

}  // namespace
}  // namespace pomerel::test

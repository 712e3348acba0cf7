// Group commit on both engines: writes that arrive during a commit share the next one, and a write
// that fails inside it is undone alone.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "TestDatabase.h"
#include "core/CommitQueue.h"
#include "storage/OpenStorage.h"

namespace pomerel::server {
namespace {

class ServerCommitQueue : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        database_ = std::make_unique<test::TestDatabase>(GetParam());
        if (!database_->SkipReason().empty()) GTEST_SKIP() << database_->SkipReason();
        storage_ = OpenStorage(database_->Url());
    }

    int64_t NewAccount(const std::string& socialId) {
        auto transaction = storage_->BeginWrite();
        bool created = false;
        const int64_t userId = transaction->LockOrCreateAccount(socialId, "P", Totals{}, created).userId;
        transaction->Commit();
        return userId;
    }

    std::unique_ptr<test::TestDatabase> database_;
    std::unique_ptr<Storage> storage_;
};

TEST_P(ServerCommitQueue, AFailingWriteInASharedCommitLeavesTheOthersWhole) {
    const int64_t userId = NewAccount("1000000000000010");
    CommitQueue queue(*storage_);

    // The first write holds the writer until every other write waits, so they all share a commit.
    std::promise<void> release, holding;
    std::atomic<int> queued{0};
    std::atomic<AccountTransaction*> shared{nullptr};
    auto first = std::async(std::launch::async, [&] {
        return queue.Run([&](AccountTransaction&) -> Outcome {
            holding.set_value();
            release.get_future().wait();
            return "first";
        });
    });
    holding.get_future().wait();

    // Request i adds i coins and stores an answer, then: kept, refused, or failed by the engine.
    enum class Ending { Kept, Refused, Broken };
    const std::vector<Ending> endings = {Ending::Kept,   Ending::Refused, Ending::Kept,
                                         Ending::Broken, Ending::Kept,    Ending::Refused};
    std::vector<std::future<Outcome>> results;
    std::atomic<bool> sameTransaction{true};
    for (size_t i = 0; i < endings.size(); ++i) {
        results.push_back(std::async(std::launch::async, [&, i] {
            ++queued;
            return queue.Run([&, i](AccountTransaction& transaction) -> Outcome {
                AccountTransaction* expected = nullptr;
                if (!shared.compare_exchange_strong(expected, &transaction) && expected != &transaction)
                    sameTransaction = false;
                auto account = transaction.LockAccount(userId);
                account->totals.coin += static_cast<int64_t>(i + 1);
                transaction.UpdateAccount(*account);
                transaction.SaveAnswer(userId, "r" + std::to_string(i), StoredAnswer{"h", "a"}, 1);
                if (endings[i] == Ending::Refused) return Failure{Status::BadField, "refused"};
                if (endings[i] == Ending::Broken) throw StorageError("the disk went away");
                return "kept";
            });
        }));
    }
    while (queued.load() < static_cast<int>(endings.size())) std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // from Run's call to its queue
    release.set_value();

    EXPECT_EQ(std::get<std::string>(first.get()), "first");
    int64_t keptCoins = 0;
    for (size_t i = 0; i < endings.size(); ++i) {
        if (endings[i] == Ending::Broken) {
            EXPECT_THROW(results[i].get(), StorageError);
            continue;
        }
        const Outcome outcome = results[i].get();
        EXPECT_EQ(std::holds_alternative<std::string>(outcome), endings[i] == Ending::Kept) << i;
        if (endings[i] == Ending::Kept) keptCoins += static_cast<int64_t>(i + 1);
    }
    EXPECT_TRUE(sameTransaction.load()) << "the waiting writes did not share one commit";

    EXPECT_EQ(storage_->FindAccount(userId)->totals.coin, keptCoins);
    auto check = storage_->BeginWrite();
    for (size_t i = 0; i < endings.size(); ++i) {
        EXPECT_EQ(check->FindAnswer(userId, "r" + std::to_string(i)).has_value(), endings[i] == Ending::Kept)
            << i;
    }
}

// Two servers' shared commits that lock two accounts the other way round: PostgreSQL breaks the
// deadlock by failing one of them; that write is undone and runs again in the next commit.
TEST(ServerCommitQueueOnPostgres, AWriteThatLostADeadlockRunsAgainAndIsAppliedOnce) {
    test::TestDatabase database("postgresql");
    if (!database.SkipReason().empty()) GTEST_SKIP() << database.SkipReason();
    auto storage = OpenStorage(database.Url());
    int64_t ids[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        auto transaction = storage->BeginWrite();
        bool created = false;
        ids[i] =
            transaction->LockOrCreateAccount("100000000000002" + std::to_string(i), "P", Totals{}, created)
                .userId;
        transaction->Commit();
    }
    CommitQueue one(*storage), other(*storage);  // as the queues of two servers
    std::atomic<bool> holding[2] = {false, false};
    std::atomic<int> runs{0};
    // Locks `first`, waits (on its first run only) until the other write holds its own first
    // account, then locks `second`, and adds `coins` to both.
    auto write = [&](int first, int second, int64_t coins) {
        return [&, first, second, coins](AccountTransaction& transaction) -> Outcome {
            ++runs;
            auto a = transaction.LockAccount(ids[first]);
            if (!holding[first].exchange(true)) {
                while (!holding[second].load()) std::this_thread::yield();
            }
            auto b = transaction.LockAccount(ids[second]);
            a->totals.coin += coins;
            b->totals.coin += coins;
            transaction.UpdateAccount(*a);
            transaction.UpdateAccount(*b);
            return "done";
        };
    };
    auto left = std::async(std::launch::async, [&] { return one.Run(write(0, 1, 1)); });
    auto right = std::async(std::launch::async, [&] { return other.Run(write(1, 0, 10)); });
    EXPECT_EQ(std::get<std::string>(left.get()), "done");
    EXPECT_EQ(std::get<std::string>(right.get()), "done");
    // The loser ran at least twice; a retry that starts while the winner still holds the row
    // waits for it and may fail once more on the winner's update, so more runs are fine as long
    // as each write is applied exactly once.
    EXPECT_GE(runs.load(), 3);
    EXPECT_EQ(storage->FindAccount(ids[0])->totals.coin, 11);
    EXPECT_EQ(storage->FindAccount(ids[1])->totals.coin, 11);
}

INSTANTIATE_TEST_SUITE_P(Engines, ServerCommitQueue, testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace pomerel::server

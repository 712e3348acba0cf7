// The storage engines directly: migrations at start, and transactions that leave nothing behind
// unless committed.
#include <gtest/gtest.h>

#include "TestDatabase.h"
#include "storage/OpenStorage.h"

namespace pomerel::server {
namespace {

class ServerStorageEngine : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        database_ = std::make_unique<test::TestDatabase>(GetParam());
        // A skip in SetUp keeps the test body from running, so the tests can use Url() without
        // checking for a database first.
        if (!database_->SkipReason().empty()) GTEST_SKIP() << database_->SkipReason();
    }
    // Lives in the fixture and so outlasts the storage and transactions that are locals of a test
    // body; they are closed before the database is removed.
    std::unique_ptr<test::TestDatabase> database_;
};

TEST_P(ServerStorageEngine, MigrationsRunOnceAndKeepTheData) {
    int64_t userId = 0;
    {
        // The inner block ends the transaction first and then the storage, so the second
        // OpenStorage below starts from what was written to the database and not from a live
        // object.
        auto storage = OpenStorage(database_->Url());
        auto transaction = storage->BeginWrite();
        bool created = false;
        Totals start;
        start.coin = 42;
        userId = transaction->LockOrCreateAccount("1000000000000001", "Mo", start, created).userId;
        EXPECT_TRUE(created);
        transaction->Commit();
    }
    auto reopened = OpenStorage(database_->Url());  // the migrations see they already ran
    const auto account = reopened->FindAccount(userId);
    ASSERT_TRUE(account);
    EXPECT_EQ(account->totals.coin, 42);
    EXPECT_EQ(account->name, "Mo");
}

TEST_P(ServerStorageEngine, AnUncommittedTransactionLeavesNothing) {
    auto storage = OpenStorage(database_->Url());
    int64_t userId = 0;
    {
        // The account is committed on its own first, so that the second transaction has an
        // existing row to lock and change.
        auto transaction = storage->BeginWrite();
        bool created = false;
        Account account = transaction->LockOrCreateAccount("1000000000000002", "Ned", Totals{}, created);
        userId = account.userId;
        transaction->Commit();
    }
    {
        auto transaction = storage->BeginWrite();
        auto account = transaction->LockAccount(userId);
        ASSERT_TRUE(account);
        account->totals.coin = 999;
        transaction->UpdateAccount(*account);
        transaction->SaveAnswer(userId, "r1", StoredAnswer{"hash", "answer"}, 1);
        transaction->SaveStages(userId, "{}");
        // Dropped without Commit, as when a request fails half-way.
    }
    // 0 is the coin count the account was created with from Totals{}; 999 here would mean that the
    // dropped update had been kept.
    EXPECT_EQ(storage->FindAccount(userId)->totals.coin, 0);
    auto transaction = storage->BeginWrite();
    EXPECT_FALSE(transaction->FindAnswer(userId, "r1"));
    EXPECT_FALSE(transaction->LoadStages(userId));
}

TEST_P(ServerStorageEngine, TextFromPlayersIsStoredAsData) {
    auto storage = OpenStorage(database_->Url());
    // Pasted into a statement, the quote would end the SQL string and the rest would run as a
    // command. The name has to come back character for character, and the account has to be found
    // afterwards.
    const std::string name = "Robert'); DROP TABLE accounts;--";
    auto transaction = storage->BeginWrite();
    bool created = false;
    const int64_t userId =
        transaction->LockOrCreateAccount("1000000000000003", name, Totals{}, created).userId;
    transaction->Commit();
    // Commit leaves the transaction object alive; the reset ends it before the storage is used
    // directly.
    transaction.reset();
    EXPECT_EQ(storage->FindAccount(userId)->name, name);
    // Two texts are saved for the level, and LoadLevel gives back the first, the one without
    // missions.
    storage->SaveLevel(7, R"({"id":7})", R"({"id":7,"missions":{}})", userId);
    EXPECT_EQ(storage->LoadLevel(7), R"({"id":7})");
    EXPECT_EQ(storage->LoadLevelList().size(), 1u);
}

// The engine's name becomes the suffix of each test's name, which lets a filter pick one engine;
// GoogleTest accepts only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Engines, ServerStorageEngine, testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace pomerel::server

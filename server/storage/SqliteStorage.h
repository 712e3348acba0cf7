#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/Storage.h"
#include "storage/SqliteConnection.h"

namespace pomerel::server {

// The embedded engine: one SQLite file in WAL mode.  Each worker borrows a connection from a small
// pool; writes are serialised inside the process (one BEGIN IMMEDIATE transaction at a time) so
// that writers queue on a lock instead of sleeping in SQLite's busy loop.  ":memory:" keeps
// everything in memory on a single connection (fuzzing, quick tests).
class SqliteStorage : public Storage {
public:
    explicit SqliteStorage(std::string path);
    ~SqliteStorage() override;

    std::string EngineName() const override { return "sqlite"; }
    std::unique_ptr<AccountTransaction> BeginWrite() override;
    size_t WriteLanes() const override { return 1; }  // SQLite has one writer at a time

    std::optional<Account> FindAccount(int64_t userId) override;
    std::optional<int64_t> FindUserIdBySocialId(const std::string& socialId) override;
    bool SetAdmin(int64_t userId, bool isAdmin) override;
    std::vector<Account> ListAdmins() override;
    void SaveLevel(int level, const std::string& text, const std::string& listEntry,
                   int64_t savedBy) override;
    std::optional<std::string> LoadLevel(int level) override;
    std::vector<std::string> LoadLevelList() override;
    std::vector<StageProof> LoadStageProofs(int64_t userId) override;
    std::vector<StorePurchase> LoadStorePurchases(const std::string& buyer) override;
    std::vector<LevelFigures> LoadLevelFigures(int64_t from, int64_t to) override;
    std::vector<LeaderboardEntry> LoadLeaderboard(const std::string& leaderboardId, int64_t limit) override;
    std::optional<LeaderboardEntry> LoadLeaderboardEntry(const std::string& leaderboardId,
                                                         int64_t userId) override;
    std::vector<AchievementProgress> LoadAchievements(int64_t userId) override;
    void ForgetAnswersBefore(int64_t time) override;

    // A borrowed connection, handed back when the lease goes away.
    class Lease {
    public:
        Lease(SqliteStorage& owner, std::unique_ptr<SqliteConnection> connection)
            : owner_(&owner), connection_(std::move(connection)) {}
        Lease(Lease&&) = default;
        ~Lease();
        SqliteConnection* operator->() { return connection_.get(); }
        SqliteConnection& operator*() { return *connection_; }

    private:
        SqliteStorage* owner_;
        std::unique_ptr<SqliteConnection> connection_;
    };
    Lease Borrow();
    std::mutex& WriteLock() { return writeLock_; }

private:
    void Migrate();

    std::string path_;
    size_t maxConnections_;
    size_t openConnections_ = 0;
    std::mutex poolLock_;
    std::condition_variable poolReady_;
    std::vector<std::unique_ptr<SqliteConnection>> idle_;
    std::mutex writeLock_;
};

}  // namespace pomerel::server

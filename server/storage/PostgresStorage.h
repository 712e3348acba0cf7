#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/Storage.h"

namespace pomerel::server {

struct PgLink;  // one open connection with its prepared statements

// The engine for more than one machine: stateless servers in front of one PostgreSQL database.
// A pool of connections, each with every statement prepared once; a write transaction locks the
// account's row (SELECT … FOR UPDATE) so concurrent syncs of one account queue on that row only.
class PostgresStorage : public Storage {
public:
    explicit PostgresStorage(std::string url);
    ~PostgresStorage() override;

    std::string EngineName() const override { return "postgresql"; }
    std::unique_ptr<AccountTransaction> BeginWrite() override;
    // Writes of different accounts run side by side; PostgreSQL flushes their commits together.
    size_t WriteLanes() const override { return 16; }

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

    class Lease {
    public:
        Lease(PostgresStorage& owner, std::unique_ptr<PgLink> connection);
        Lease(Lease&&) = default;
        ~Lease();
        PgLink& operator*() { return *connection_; }

    private:
        PostgresStorage* owner_;
        std::unique_ptr<PgLink> connection_;
    };
    Lease Borrow();

private:
    std::unique_ptr<PgLink> Connect();
    void Migrate();

    std::string url_;
    size_t maxConnections_ = 24;  // the 16 write lanes and the readers
    size_t openConnections_ = 0;
    std::mutex poolLock_;
    std::condition_variable poolReady_;
    std::vector<std::unique_ptr<PgLink>> idle_;
};

}  // namespace pomerel::server

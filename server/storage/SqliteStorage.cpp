/*
 * Stores accounts, requests, levels, purchases, scores and logs in SQLite through a small pool of
 * connections. The constructor brings the schema up to date before other calls can use it. A read
 * borrows a connection, copies the rows into plain values and gives the connection back. A write
 * takes the write lock first and only then a connection. Changes that belong together go through
 * the transaction from BeginWrite, which holds both until it is destroyed and is undone unless
 * Commit has succeeded.
 */
#include "storage/SqliteStorage.h"

#include "core/TimeText.h"
#include "storage/Schema.h"
#include "storage/StorageQueries.h"

namespace pomerel::server {

namespace {

// The order is a contract with ReadAccount, which reads by position: user_id is column 0, level 4,
// last_sync 15. A new column goes at the end, or each later index there must move with it.
constexpr const char* kAccountColumns =
    "user_id, social_id, name, is_admin, level, coin, chest_used, boost_rocket, boost_bomb, boost_rainbow, "
    "action_hammer, action_rocket_h, action_rocket_v, action_shuffle, stage_md5, last_sync";

// Expects a row that Step has just reported and that was selected with kAccountColumns. The result
// holds its own values, so it stays valid after the query is reset.
Account ReadAccount(const SqliteQuery& row) {
    Account account;
    account.userId = row.Int(0);
    account.socialId = row.Text(1);
    account.name = row.Text(2);
    account.isAdmin = row.Int(3) != 0;
    Totals& t = account.totals;
    t.level = row.Int(4);
    t.coin = row.Int(5);
    t.chestUsed = row.Int(6);
    t.boostRocket = row.Int(7);
    t.boostBomb = row.Int(8);
    t.boostRainbow = row.Int(9);
    t.actionHammer = row.Int(10);
    t.actionRocketH = row.Int(11);
    t.actionRocketV = row.Int(12);
    t.actionShuffle = row.Int(13);
    account.stageMd5 = row.Text(14);
    account.lastSync = row.Text(15);
    return account;
}

// Built once at program start from a constexpr list, so the text is ready and its c_str() stays
// valid for every later query.
const std::string kSelectById =
    std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE user_id = ?1";
const std::string kSelectBySocialId =
    std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE social_id = ?1";
const std::string kSelectAdmins =
    std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE is_admin = 1 ORDER BY user_id";

// The type of key picks the Bind overload: an int64_t is bound as an integer, a std::string as
// text. The query is reset on return, so the same SQL can be used again on this connection, as
// LockOrCreateAccount does before and after its insert.
std::optional<Account> QueryAccount(SqliteConnection& connection, const std::string& sql, auto key) {
    auto query = connection.Query(sql.c_str());
    query.Bind(1, key);
    if (!query.Step()) return std::nullopt;
    return ReadAccount(query);
}

// One write transaction, from BEGIN IMMEDIATE in the constructor to COMMIT, or to ROLLBACK in the
// destructor. While it lives, its thread must not borrow a second connection from a ":memory:"
// storage: the only one is in use here, and the wait would never end.
class SqliteTransaction : public AccountTransaction {
    // Counts the rows touched by the latest INSERT, UPDATE or DELETE on this connection, so it
    // must be called right after the statement it asks about. An insert that ended in DO NOTHING
    // counts 0; an UPDATE counts the rows it matched, even if their values stay the same.
    int64_t Changes() {
        auto query = connection_->Query("SELECT changes()");
        return query.Step() ? query.Int(0) : 0;
    }

public:
    SqliteTransaction(SqliteStorage& storage)
        : writeGuard_(storage.WriteLock()), connection_(storage.Borrow()) {
        // IMMEDIATE takes SQLite's write lock now and not at the first write, so what is read in
        // this transaction cannot be changed by another writer before the commit. If this throws,
        // the destructor does not run and there is no ROLLBACK, but the members already built
        // still return the connection and release the lock.
        connection_->Execute("BEGIN IMMEDIATE");
    }
    // Runs before the members are destroyed, so the rollback still has the connection and the
    // write lock. An exception must not leave a destructor, hence the catch.
    ~SqliteTransaction() override {
        if (!committed_) {
            try {
                connection_->Execute("ROLLBACK");
            } catch (const StorageError&) {
                // Nothing was committed; SQLite has already rolled back on its own.
            }
        }
    }

    // A plain SELECT is enough to lock: BEGIN IMMEDIATE already keeps other writers out of the
    // whole database until this transaction ends.
    std::optional<Account> LockAccount(int64_t userId) override {
        return QueryAccount(*connection_, kSelectById, userId);
    }

    // For a known socialId the stored account comes back unchanged, and name and initial are
    // ignored. Two callers cannot both miss the same socialId and insert it, since the lookup and
    // the insert run under one write transaction.
    Account LockOrCreateAccount(const std::string& socialId, const std::string& name, const Totals& initial,
                                bool& created) override {
        if (auto existing = QueryAccount(*connection_, kSelectBySocialId, socialId)) {
            created = false;
            return *existing;
        }
        const std::string now = UtcText(UnixNow());
        // ?13 is used twice, so a new account starts with created_at equal to last_sync. Columns
        // left out here, such as user_id and is_admin, are filled in by the database.
        auto insert = connection_->Query(
            "INSERT INTO accounts (social_id, name, level, coin, chest_used, boost_rocket, boost_bomb, "
            "boost_rainbow, "
            "action_hammer, action_rocket_h, action_rocket_v, action_shuffle, created_at, last_sync) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?13)");
        insert.Bind(1, socialId)
            .Bind(2, name)
            .Bind(3, initial.level)
            .Bind(4, initial.coin)
            .Bind(5, initial.chestUsed);
        insert.Bind(6, initial.boostRocket).Bind(7, initial.boostBomb).Bind(8, initial.boostRainbow);
        insert.Bind(9, initial.actionHammer).Bind(10, initial.actionRocketH).Bind(11, initial.actionRocketV);
        insert.Bind(12, initial.actionShuffle).Bind(13, now);
        insert.Run();
        created = true;
        // Reads the row back to get the values the database filled in. The result is dereferenced
        // unchecked because the row was inserted just above in the same transaction.
        return *QueryAccount(*connection_, kSelectBySocialId, socialId);
    }

    // Writes the name, totals, stage_md5 and last_sync as the caller left them. Changes to isAdmin
    // or socialId in the Account are not stored; the admin flag goes through SetAdmin. An unknown
    // userId matches no row and raises no error.
    void UpdateAccount(const Account& a) override {
        auto update = connection_->Query(
            "UPDATE accounts SET name = ?2, level = ?3, coin = ?4, chest_used = ?5, boost_rocket = ?6, "
            "boost_bomb = ?7, boost_rainbow = ?8, action_hammer = ?9, action_rocket_h = ?10, action_rocket_v "
            "= ?11, "
            "action_shuffle = ?12, stage_md5 = ?13, last_sync = ?14 WHERE user_id = ?1");
        const Totals& t = a.totals;
        update.Bind(1, a.userId).Bind(2, a.name).Bind(3, t.level).Bind(4, t.coin).Bind(5, t.chestUsed);
        update.Bind(6, t.boostRocket).Bind(7, t.boostBomb).Bind(8, t.boostRainbow).Bind(9, t.actionHammer);
        update.Bind(10, t.actionRocketH).Bind(11, t.actionRocketV).Bind(12, t.actionShuffle);
        update.Bind(13, a.stageMd5).Bind(14, a.lastSync);
        update.Run();
    }

    // Looks up by user and request id only. The stored payload hash is returned with the answer
    // and not compared here, so telling a repeat from a different request under the same id is up
    // to the caller.
    std::optional<StoredAnswer> FindAnswer(int64_t userId, const std::string& requestId) override {
        auto query = connection_->Query(
            "SELECT payload_hash, answer FROM applied_requests WHERE user_id = ?1 AND request_id = ?2");
        query.Bind(1, userId).Bind(2, requestId);
        if (!query.Step()) return std::nullopt;
        return StoredAnswer{query.Text(0), query.Text(1)};
    }

    // appliedAt is the number ForgetAnswersBefore compares with its limit, so both must use the
    // same clock and unit.
    void SaveAnswer(int64_t userId, const std::string& requestId, const StoredAnswer& answer,
                    int64_t appliedAt) override {
        auto insert = connection_->Query(
            "INSERT INTO applied_requests (user_id, request_id, payload_hash, answer, applied_at) "
            "VALUES (?1, ?2, ?3, ?4, ?5)");
        insert.Bind(1, userId)
            .Bind(2, requestId)
            .Bind(3, answer.payloadHash)
            .Bind(4, answer.answer)
            .Bind(5, appliedAt);
        insert.Run();
    }

    // No row gives nullopt, which is distinct from a stored empty text.
    std::optional<std::string> LoadStages(int64_t userId) override {
        auto query = connection_->Query("SELECT record FROM stage_records WHERE user_id = ?1");
        query.Bind(1, userId);
        if (!query.Step()) return std::nullopt;
        return query.Text(0);
    }

    void SaveStages(int64_t userId, const std::string& text) override {
        auto upsert = connection_->Query(
            "INSERT INTO stage_records (user_id, record) VALUES (?1, ?2) "
            "ON CONFLICT (user_id) DO UPDATE SET record = excluded.record");
        upsert.Bind(1, userId).Bind(2, text);
        upsert.Run();
    }

    // There is one row per pushwire_id. A later registration with the same id overwrites all other
    // fields, the device id included.
    void SavePushRegistration(const PushRegistration& r) override {
        auto upsert = connection_->Query(
            "INSERT INTO push_registrations (pushwire_id, device_id, token, bundle_id, device_os, "
            "updated_at) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT (pushwire_id) DO UPDATE SET device_id = "
            "excluded.device_id, "
            "token = excluded.token, bundle_id = excluded.bundle_id, device_os = excluded.device_os, "
            "updated_at = excluded.updated_at");
        upsert.Bind(1, r.pushwireId)
            .Bind(2, r.deviceId)
            .Bind(3, r.token)
            .Bind(4, r.bundleId)
            .Bind(5, r.deviceOs);
        upsert.Bind(6, UtcText(UnixNow()));
        upsert.Run();
    }

    // Parameters follow the column list one for one, from ?1 received_at to ?19 win_count, so a
    // new column needs its place in the list, in VALUES and in the binds. The time is this
    // server's clock, not one sent with the entry.
    void AddPlayLog(const PlayLogEntry& e) override {
        auto insert = connection_->Query(
            "INSERT INTO play_logs (received_at, device_id, bundle_id, app_version, ab_group, stage, score, "
            "moved, "
            "move_left, extra_move, boost_rocket, boost_bomb, boost_rainbow, action_hammer, action_rocket_h, "
            "action_rocket_v, action_shuffle, is_win, win_count) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19)");
        insert.Bind(1, UtcText(UnixNow())).Bind(2, e.deviceId).Bind(3, e.bundleId).Bind(4, e.appVersion);
        insert.Bind(5, e.abGroup).Bind(6, e.stage).Bind(7, e.score).Bind(8, e.moved).Bind(9, e.moveLeft);
        insert.Bind(10, e.extraMove).Bind(11, e.boostRocket).Bind(12, e.boostBomb).Bind(13, e.boostRainbow);
        insert.Bind(14, e.actionHammer)
            .Bind(15, e.actionRocketH)
            .Bind(16, e.actionRocketV)
            .Bind(17, e.actionShuffle);
        insert.Bind(18, e.isWin).Bind(19, e.winCount);
        insert.Run();
    }

    void SaveStorePurchase(const StorePurchase& p) override {
        auto insert = connection_->Query(
            "INSERT INTO sandbox_store_purchases (transaction_id, buyer, product_id, consumable, receipt, "
            "finished, bought_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
        insert.Bind(1, p.transactionId).Bind(2, p.buyer).Bind(3, p.productId);
        insert.Bind(4, int64_t{p.consumable ? 1 : 0}).Bind(5, p.receipt).Bind(6, int64_t{p.finished ? 1 : 0});
        insert.Bind(7, p.boughtAt);
        insert.Run();
    }

    // The buyer is part of the condition, so a transaction id belonging to someone else changes
    // nothing and gives false. Finishing a purchase a second time still matches its row and gives
    // true.
    bool FinishStorePurchase(const std::string& transactionId, const std::string& buyer) override {
        auto update = connection_->Query(
            "UPDATE sandbox_store_purchases SET finished = 1 WHERE transaction_id = ?1 AND buyer = ?2");
        update.Bind(1, transactionId).Bind(2, buyer);
        update.Run();
        return Changes() > 0;
    }

    // The first call for a transaction id stores its owner and returns true. Each later call
    // leaves that row alone and returns false, even for the same owner, so false means "already
    // recorded" and not "failed"; failures throw.
    bool SaveCheckedReceipt(const std::string& transactionId, const std::string& productId,
                            const std::string& owner) override {
        auto insert = connection_->Query(
            "INSERT INTO store_receipts (transaction_id, product_id, owner, checked_at) VALUES (?1, ?2, ?3, ?4) "
            "ON CONFLICT (transaction_id) DO NOTHING");
        insert.Bind(1, transactionId).Bind(2, productId).Bind(3, owner).Bind(4, UtcText(UnixNow()));
        insert.Run();
        return Changes() > 0;
    }

    // Returns how many events were new. An event is known by install_id and seq, so a batch can be
    // sent again: if seq 1 and 2 are stored and 1, 2, 3 arrive, only 3 is added and the result is
    // 1. An empty batch gives 0.
    int64_t AddAnalyticsEvents(const AnalyticsBatch& batch) override {
        const std::string now = UtcText(UnixNow());
        int64_t stored = 0;
        for (const AnalyticsEvent& e : batch.events) {
            // Asking for the statement in the loop does not prepare it again, as the connection
            // caches it by its text. The query object ends with each pass, which resets the
            // statement for the next event.
            auto insert = connection_->Query(
                "INSERT INTO analytics_events (install_id, seq, kind, name, logged_at, params, level, item, "
                "value, bundle_id, app_version, received_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, "
                "?11, ?12) ON CONFLICT (install_id, seq) DO NOTHING");
            insert.Bind(1, batch.installId).Bind(2, e.seq).Bind(3, e.kind).Bind(4, e.name).Bind(5, e.time);
            insert.Bind(6, e.params).Bind(7, e.level).Bind(8, e.item).Bind(9, e.value);
            insert.Bind(10, batch.bundleId).Bind(11, batch.appVersion).Bind(12, now);
            insert.Run();
            // Must follow each insert directly, because the count covers only the latest one.
            stored += Changes();
        }
        return stored;
    }

    // Keeps the best score. With 500 stored, 400 or another 500 leaves the row and its updated_at
    // as they are, while 600 replaces both.
    void SaveScore(int64_t userId, const std::string& leaderboardId, int64_t score) override {
        auto upsert = connection_->Query(
            "INSERT INTO game_scores (user_id, leaderboard_id, score, updated_at) VALUES (?1, ?2, ?3, ?4) "
            "ON CONFLICT (user_id, leaderboard_id) DO UPDATE SET score = excluded.score, updated_at = "
            "excluded.updated_at WHERE excluded.score > game_scores.score");
        upsert.Bind(1, userId).Bind(2, leaderboardId).Bind(3, score).Bind(4, UtcText(UnixNow()));
        upsert.Run();
    }

    // Progress only goes up, by the same rule as in SaveScore: a lower or equal value changes
    // nothing.
    void SaveAchievement(int64_t userId, const std::string& achievementId, int64_t progress) override {
        auto upsert = connection_->Query(
            "INSERT INTO game_achievements (user_id, achievement_id, progress, updated_at) VALUES (?1, ?2, "
            "?3, ?4) ON CONFLICT (user_id, achievement_id) DO UPDATE SET progress = excluded.progress, "
            "updated_at = excluded.updated_at WHERE excluded.progress > game_achievements.progress");
        upsert.Bind(1, userId).Bind(2, achievementId).Bind(3, progress).Bind(4, UtcText(UnixNow()));
        upsert.Run();
    }

    // Starts a part of the transaction that can be undone alone. Each Mark needs one Keep or Undo
    // after it.
    void Mark() override { connection_->Query("SAVEPOINT request").Run(); }
    // Merges the part into the surrounding transaction. Nothing is permanent until Commit.
    void Keep() override { connection_->Query("RELEASE request").Run(); }
    void Undo() override {
        connection_->Query("ROLLBACK TO request").Run();
        // ROLLBACK TO undoes the changes but leaves the savepoint open, so it has to be released
        // as well.
        connection_->Query("RELEASE request").Run();
    }

    // A user can have two rows per level, one proven and one not, and neither replaces the other.
    // A row is replaced whole when score or stars improve, so both stay those of the stored
    // replay: with 900 points and 2 stars stored, a run with 800 points and 3 stars takes its
    // place, while 800 and 2 is dropped.
    void SaveStageProof(int64_t userId, const StageProof& proof) override {
        auto upsert = connection_->Query(
            "INSERT INTO stage_proofs (user_id, level, proven, score, stars, replay, saved_at) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7) ON CONFLICT (user_id, level, proven) DO UPDATE SET "
            "score = excluded.score, stars = excluded.stars, replay = excluded.replay, saved_at = "
            "excluded.saved_at WHERE excluded.score > stage_proofs.score OR excluded.stars > "
            "stage_proofs.stars");
        upsert.Bind(1, userId).Bind(2, proof.level).Bind(3, int64_t{proof.proven ? 1 : 0});
        upsert.Bind(4, proof.score).Bind(5, proof.stars).Bind(6, proof.replay).Bind(7, UtcText(UnixNow()));
        upsert.Run();
    }

    void Commit() override {
        connection_->Execute("COMMIT");
        // Set only after COMMIT has succeeded; if it throws, the destructor still rolls back. The
        // lock and the connection stay taken until the object is destroyed.
        committed_ = true;
    }

private:
    // The order of these members matters. The lock is taken before the connection, so a thread
    // waiting to write does not hold a connection the current writer may need. They are destroyed
    // in reverse, so the connection is back in the pool before the next writer starts.
    std::lock_guard<std::mutex> writeGuard_;
    SqliteStorage::Lease connection_;
    bool committed_ = false;
};

}  // namespace

// Each connection to ":memory:" opens a separate, empty database, so that path is limited to a
// single shared connection. The test reads path_ because path has been moved from, which requires
// path_ to be declared before maxConnections_.
SqliteStorage::SqliteStorage(std::string path)
    : path_(std::move(path)), maxConnections_(path_ == ":memory:" ? 1 : 16) {
    Migrate();
}

// A Lease returns its connection through a pointer to its storage, so all transactions must be
// gone before the storage is destroyed.
SqliteStorage::~SqliteStorage() = default;

// A lease whose connection has been moved away has nothing to return. Otherwise the connection
// goes back with its prepared statements, and one waiting thread is woken to take it.
SqliteStorage::Lease::~Lease() {
    if (!connection_) return;
    std::lock_guard lock(owner_->poolLock_);
    owner_->idle_.push_back(std::move(connection_));
    owner_->poolReady_.notify_one();
}

// Blocks until a connection is idle or another may be opened. openConnections_ counts idle and
// lent ones together, so with a limit of 16 and all 16 lent, the next caller waits for a Lease to
// end.
SqliteStorage::Lease SqliteStorage::Borrow() {
    std::unique_lock lock(poolLock_);
    poolReady_.wait(lock, [&] { return !idle_.empty() || openConnections_ < maxConnections_; });
    if (!idle_.empty()) {
        auto connection = std::move(idle_.back());
        idle_.pop_back();
        return Lease(*this, std::move(connection));
    }
    // The place is counted before the lock is released, so other threads cannot exceed the limit
    // while this one opens its connection. Opening happens outside the lock to let others use the
    // pool meanwhile.
    ++openConnections_;
    lock.unlock();
    try {
        return Lease(*this, std::make_unique<SqliteConnection>(path_));
    } catch (...) {
        std::lock_guard again(poolLock_);
        // Gives the place back, otherwise each failed open would lower the limit for good. The
        // wake-up lets a waiting thread try to open one itself.
        --openConnections_;
        poolReady_.notify_one();
        throw;
    }
}

void SqliteStorage::Migrate() {
    std::lock_guard guard(writeLock_);
    // The pool is still empty, so this opens its first connection. For ":memory:" it is also the
    // one all later calls get, so they see the tables made here.
    auto connection = Borrow();
    connection->Execute(
        "CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY, applied_at TEXT NOT "
        "NULL)");
    const auto& steps = Schema::SqliteSteps();
    // Versions count from 1 and the list from 0, so version 3 is steps[2]. A step's position is
    // its identity: a new one belongs at the end, since one put in the middle would shift the
    // numbers of those after it.
    for (size_t version = 1; version <= steps.size(); ++version) {
        // Begun before looking up the version, so another process on the same file cannot run this
        // step between the check and the record. It stands outside the try because a BEGIN that
        // failed leaves nothing to roll back.
        connection->Execute("BEGIN IMMEDIATE");
        try {
            auto done = connection->Query("SELECT 1 FROM schema_migrations WHERE version = ?1");
            done.Bind(1, static_cast<int64_t>(version));
            const bool alreadyRun = done.Step();
            if (!alreadyRun) {
                connection->Execute(steps[version - 1]);
                // Recorded in the step's own transaction, so a step and its record are stored
                // together or not at all. After a failure, earlier steps stay done and the next
                // start goes on from the failed one.
                auto record =
                    connection->Query("INSERT INTO schema_migrations (version, applied_at) VALUES (?1, ?2)");
                record.Bind(1, static_cast<int64_t>(version)).Bind(2, UtcText(UnixNow()));
                record.Run();
            }
            connection->Execute("COMMIT");
        } catch (...) {
            connection->Execute("ROLLBACK");
            throw;
        }
    }
}

// Waits until the current writer is done and a connection is free. Destroying the result without
// Commit discards its changes, so keep it short-lived.
std::unique_ptr<AccountTransaction> SqliteStorage::BeginWrite() {
    return std::make_unique<SqliteTransaction>(*this);
}

// Takes no write lock, so the account may be out of date as soon as it is returned. To change an
// account based on what was read, use BeginWrite and LockAccount.
std::optional<Account> SqliteStorage::FindAccount(int64_t userId) {
    auto connection = Borrow();
    return QueryAccount(*connection, kSelectById, userId);
}

std::optional<int64_t> SqliteStorage::FindUserIdBySocialId(const std::string& socialId) {
    auto connection = Borrow();
    auto account = QueryAccount(*connection, kSelectBySocialId, socialId);
    if (!account) return std::nullopt;
    return account->userId;
}

// A single statement commits by itself, so no BEGIN is needed. Returns whether the account exists:
// setting a flag to the value it already has still gives true.
bool SqliteStorage::SetAdmin(int64_t userId, bool isAdmin) {
    std::lock_guard guard(writeLock_);
    auto connection = Borrow();
    auto update = connection->Query("UPDATE accounts SET is_admin = ?2 WHERE user_id = ?1");
    update.Bind(1, userId).Bind(2, int64_t{isAdmin ? 1 : 0});
    update.Run();
    // Must run on the connection that did the update, as changes() is kept per connection.
    auto check = connection->Query("SELECT changes()");
    return check.Step() && check.Int(0) > 0;
}

std::vector<Account> SqliteStorage::ListAdmins() {
    auto connection = Borrow();
    // Here and in the other reads the query is declared after the connection, so it is destroyed
    // first. The statement is then reset before another thread can borrow the connection.
    auto query = connection->Query(kSelectAdmins.c_str());
    std::vector<Account> admins;
    while (query.Step()) admins.push_back(ReadAccount(query));
    return admins;
}

// Body and list entry are replaced in one statement, so LoadLevel and LoadLevelList cannot see a
// new one beside an old one.
void SqliteStorage::SaveLevel(int level, const std::string& text, const std::string& listEntry,
                              int64_t savedBy) {
    std::lock_guard guard(writeLock_);
    auto connection = Borrow();
    auto upsert = connection->Query(
        "INSERT INTO levels (level, body, list_entry, saved_by, saved_at) VALUES (?1, ?2, ?3, ?4, ?5) "
        "ON CONFLICT (level) DO UPDATE SET body = excluded.body, list_entry = excluded.list_entry, "
        "saved_by = excluded.saved_by, saved_at = excluded.saved_at");
    upsert.Bind(1, int64_t{level})
        .Bind(2, text)
        .Bind(3, listEntry)
        .Bind(4, savedBy)
        .Bind(5, UtcText(UnixNow()));
    upsert.Run();
}

std::optional<std::string> SqliteStorage::LoadLevel(int level) {
    auto connection = Borrow();
    auto query = connection->Query("SELECT body FROM levels WHERE level = ?1");
    query.Bind(1, int64_t{level});
    if (!query.Step()) return std::nullopt;
    return query.Text(0);
}

// Sorted by level with the unproven row before the proven one, as proven is stored as 0 or 1.
std::vector<StageProof> SqliteStorage::LoadStageProofs(int64_t userId) {
    auto connection = Borrow();
    auto query = connection->Query(
        "SELECT level, score, stars, proven, replay FROM stage_proofs WHERE user_id = ?1 ORDER BY level, "
        "proven");
    query.Bind(1, userId);
    std::vector<StageProof> proofs;
    while (query.Step()) {
        proofs.push_back({query.Int(0), query.Int(1), query.Int(2), query.Int(3) != 0, query.Text(4)});
    }
    return proofs;
}

// Reads only the short entries, in order of level, without loading the level bodies.
std::vector<std::string> SqliteStorage::LoadLevelList() {
    auto connection = Borrow();
    auto query = connection->Query("SELECT list_entry FROM levels ORDER BY level");
    std::vector<std::string> entries;
    while (query.Step()) entries.push_back(query.Text(0));
    return entries;
}

std::vector<StorePurchase> SqliteStorage::LoadStorePurchases(const std::string& buyer) {
    auto connection = Borrow();
    auto query = connection->Query(
        "SELECT transaction_id, product_id, consumable, receipt, finished, bought_at FROM sandbox_store_purchases "
        "WHERE buyer = ?1 ORDER BY bought_at, transaction_id");
    query.Bind(1, buyer);
    std::vector<StorePurchase> purchases;
    while (query.Step()) {
        // Fields are filled by position and differ from the column order: receipt (column 3) comes
        // before consumable (column 2), and buyer is taken from the argument.
        purchases.push_back({query.Text(0), buyer, query.Text(1), query.Text(3), query.Int(2) != 0,
                             query.Int(4) != 0, query.Int(5)});
    }
    return purchases;
}

// The SQL comes from StorageQueries, here and in the leaderboard and achievement reads below. Its
// column order must match the field order of the struct being filled, so change both together.
std::vector<LevelFigures> SqliteStorage::LoadLevelFigures(int64_t from, int64_t to) {
    auto connection = Borrow();
    auto query = connection->Query(StorageQueries::kLevelFigures);
    query.Bind(1, from).Bind(2, to);
    std::vector<LevelFigures> figures;
    while (query.Step()) {
        figures.push_back({query.Int(0), query.Int(1), query.Int(2), query.Int(3), query.Int(4), query.Int(5)});
    }
    return figures;
}

std::vector<LeaderboardEntry> SqliteStorage::LoadLeaderboard(const std::string& leaderboardId, int64_t limit) {
    auto connection = Borrow();
    auto query = connection->Query(StorageQueries::kLeaderboardTop);
    query.Bind(1, leaderboardId).Bind(2, limit);
    std::vector<LeaderboardEntry> entries;
    while (query.Step()) entries.push_back({query.Int(0), query.Int(1), query.Text(2), query.Int(3)});
    return entries;
}

// Gives nullopt when the query finds no row for this user. The columns are read just as in
// LoadLeaderboard.
std::optional<LeaderboardEntry> SqliteStorage::LoadLeaderboardEntry(const std::string& leaderboardId,
                                                                    int64_t userId) {
    auto connection = Borrow();
    auto query = connection->Query(StorageQueries::kLeaderboardEntry);
    query.Bind(1, leaderboardId).Bind(2, userId);
    if (!query.Step()) return std::nullopt;
    return LeaderboardEntry{query.Int(0), query.Int(1), query.Text(2), query.Int(3)};
}

std::vector<AchievementProgress> SqliteStorage::LoadAchievements(int64_t userId) {
    auto connection = Borrow();
    auto query = connection->Query(StorageQueries::kAchievements);
    query.Bind(1, userId);
    std::vector<AchievementProgress> achievements;
    while (query.Step()) achievements.push_back({query.Text(0), query.Int(1), query.Text(2)});
    return achievements;
}

// Removes answers strictly older than time: with 1000, one applied at 999 goes and one at 1000
// stays. FindAnswer then no longer knows those requests, so the limit must lie further back than a
// client may still repeat one.
void SqliteStorage::ForgetAnswersBefore(int64_t time) {
    std::lock_guard guard(writeLock_);
    auto connection = Borrow();
    auto remove = connection->Query("DELETE FROM applied_requests WHERE applied_at < ?1");
    remove.Bind(1, time);
    remove.Run();
}

}  // namespace pomerel::server

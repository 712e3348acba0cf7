/*
 * Runs the account storage on PostgreSQL through libpqxx. Constructing the storage first brings
 * the schema up to date on a connection of its own; later work borrows connections from a pool,
 * where the statements of Statements() are already prepared. Writes that belong together go
 * through a PostgresTransaction, which keeps its connection from BeginWrite until it is destroyed.
 * Single reads and small writes go through Once, which borrows, runs, commits and gives back. In
 * both, the pqxx transaction must end before its connection returns to the pool. Failures of the
 * database leave as StorageError or StorageConflict.
 */
#include "storage/PostgresStorage.h"

#include <pqxx/pqxx>

#include "core/TimeText.h"
#include "storage/Schema.h"
#include "storage/StorageQueries.h"

namespace pomerel::server {

// Defined here so that the header needs no pqxx include. It lives on the heap behind a unique_ptr,
// so the address a pqxx::work refers to stays the same while a Lease is moved.
struct PgLink {
    explicit PgLink(const std::string& url) : connection(url) {}
    pqxx::connection connection;
};

namespace {

// The order matters: ReadAccount picks these columns by position, user_id at 0 up to last_sync at
// 15. Insert or move a column here and the indexes there must change too.
const std::string kAccountColumns =
    "user_id, social_id, name, is_admin, level, coin, chest_used, boost_rocket, boost_bomb, boost_rainbow, "
    "action_hammer, action_rocket_h, action_rocket_v, action_shuffle, stage_md5, last_sync";

// Every statement the engine runs, prepared on each connection when it opens.
const std::vector<std::pair<const char*, std::string>>& Statements() {
    // Borrow prepares this table on a new connection, and PostgreSQL checks table and column names
    // while preparing, so a statement may name only what Schema::PostgresSteps() creates. $1, $2
    // and so on are filled in the order of the exec_prepared arguments. In the upserts, excluded
    // is the row that was about to be inserted, and a WHERE after DO UPDATE leaves the stored row
    // untouched when it is false.
    static const std::vector<std::pair<const char*, std::string>> statements = {
        {"account_by_id", "SELECT " + kAccountColumns + " FROM accounts WHERE user_id = $1"},
        {"lock_account_by_id", "SELECT " + kAccountColumns + " FROM accounts WHERE user_id = $1 FOR UPDATE"},
        {"account_by_social_id", "SELECT " + kAccountColumns + " FROM accounts WHERE social_id = $1"},
        {"lock_account_by_social_id",
         "SELECT " + kAccountColumns + " FROM accounts WHERE social_id = $1 FOR UPDATE"},
        {"admins", "SELECT " + kAccountColumns + " FROM accounts WHERE is_admin = 1 ORDER BY user_id"},
        {"create_account",
         "INSERT INTO accounts (social_id, name, level, coin, chest_used, boost_rocket, boost_bomb, "
         "boost_rainbow, "
         "action_hammer, action_rocket_h, action_rocket_v, action_shuffle, created_at, last_sync) "
         "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $13) "
         "ON CONFLICT (social_id) DO NOTHING RETURNING user_id"},
        {"update_account",
         "UPDATE accounts SET name = $2, level = $3, coin = $4, chest_used = $5, boost_rocket = $6, "
         "boost_bomb = $7, boost_rainbow = $8, action_hammer = $9, action_rocket_h = $10, action_rocket_v = "
         "$11, "
         "action_shuffle = $12, stage_md5 = $13, last_sync = $14 WHERE user_id = $1"},
        {"set_admin", "UPDATE accounts SET is_admin = $2 WHERE user_id = $1"},
        {"find_answer",
         "SELECT payload_hash, answer FROM applied_requests WHERE user_id = $1 AND request_id = $2"},
        {"save_answer",
         "INSERT INTO applied_requests (user_id, request_id, payload_hash, answer, applied_at) "
         "VALUES ($1, $2, $3, $4, $5)"},
        {"forget_answers", "DELETE FROM applied_requests WHERE applied_at < $1"},
        {"load_stages", "SELECT record FROM stage_records WHERE user_id = $1"},
        {"save_stages",
         "INSERT INTO stage_records (user_id, record) VALUES ($1, $2) "
         "ON CONFLICT (user_id) DO UPDATE SET record = excluded.record"},
        {"save_level",
         "INSERT INTO levels (level, body, list_entry, saved_by, saved_at) VALUES ($1, $2, $3, $4, $5) "
         "ON CONFLICT (level) DO UPDATE SET body = excluded.body, list_entry = excluded.list_entry, "
         "saved_by = excluded.saved_by, saved_at = excluded.saved_at"},
        {"load_level", "SELECT body FROM levels WHERE level = $1"},
        {"save_proof",
         "INSERT INTO stage_proofs (user_id, level, proven, score, stars, replay, saved_at) "
         "VALUES ($1, $2, $3, $4, $5, $6, $7) ON CONFLICT (user_id, level, proven) DO UPDATE SET "
         "score = excluded.score, stars = excluded.stars, replay = excluded.replay, saved_at = "
         "excluded.saved_at WHERE excluded.score > stage_proofs.score OR excluded.stars > "
         "stage_proofs.stars"},
        {"load_proofs",
         "SELECT level, score, stars, proven, replay FROM stage_proofs WHERE user_id = $1 ORDER BY level, "
         "proven"},
        {"level_list", "SELECT list_entry FROM levels ORDER BY level"},
        {"save_push",
         "INSERT INTO push_registrations (pushwire_id, device_id, token, bundle_id, device_os, updated_at) "
         "VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT (pushwire_id) DO UPDATE SET device_id = "
         "excluded.device_id, "
         "token = excluded.token, bundle_id = excluded.bundle_id, device_os = excluded.device_os, "
         "updated_at = excluded.updated_at"},
        {"add_play_log",
         "INSERT INTO play_logs (received_at, device_id, bundle_id, app_version, ab_group, stage, score, "
         "moved, "
         "move_left, extra_move, boost_rocket, boost_bomb, boost_rainbow, action_hammer, action_rocket_h, "
         "action_rocket_v, action_shuffle, is_win, win_count) "
         "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15, $16, $17, $18, $19)"},
        {"save_store_purchase",
         "INSERT INTO sandbox_store_purchases (transaction_id, buyer, product_id, consumable, receipt, finished, "
         "bought_at) VALUES ($1, $2, $3, $4, $5, $6, $7)"},
        {"finish_store_purchase",
         "UPDATE sandbox_store_purchases SET finished = 1 WHERE transaction_id = $1 AND buyer = $2"},
        {"load_store_purchases",
         "SELECT transaction_id, product_id, consumable, receipt, finished, bought_at FROM sandbox_store_purchases "
         "WHERE buyer = $1 ORDER BY bought_at, transaction_id"},
        {"save_checked_receipt",
         "INSERT INTO store_receipts (transaction_id, product_id, owner, checked_at) VALUES ($1, $2, $3, $4) "
         "ON CONFLICT (transaction_id) DO NOTHING"},
        {"add_event",
         "INSERT INTO analytics_events (install_id, seq, kind, name, logged_at, params, level, item, value, "
         "bundle_id, app_version, received_at) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12) "
         "ON CONFLICT (install_id, seq) DO NOTHING"},
        {"save_score",
         "INSERT INTO game_scores (user_id, leaderboard_id, score, updated_at) VALUES ($1, $2, $3, $4) "
         "ON CONFLICT (user_id, leaderboard_id) DO UPDATE SET score = excluded.score, updated_at = "
         "excluded.updated_at WHERE excluded.score > game_scores.score"},
        {"save_achievement",
         "INSERT INTO game_achievements (user_id, achievement_id, progress, updated_at) VALUES ($1, $2, $3, $4) "
         "ON CONFLICT (user_id, achievement_id) DO UPDATE SET progress = excluded.progress, updated_at = "
         "excluded.updated_at WHERE excluded.progress > game_achievements.progress"},
        {"level_figures", StorageQueries::kLevelFigures},
        {"leaderboard_top", StorageQueries::kLeaderboardTop},
        {"leaderboard_entry", StorageQueries::kLeaderboardEntry},
        {"achievements", StorageQueries::kAchievements},
    };
    return statements;
}

// Reads by position, in the order of kAccountColumns. as<>() throws on NULL, which cannot occur
// here because the schema declares all sixteen columns NOT NULL.
Account ReadAccount(const pqxx::row& row) {
    Account account;
    account.userId = row[0].as<int64_t>();
    account.socialId = row[1].as<std::string>();
    account.name = row[2].as<std::string>();
    account.isAdmin = row[3].as<int64_t>() != 0;
    Totals& t = account.totals;
    t.level = row[4].as<int64_t>();
    t.coin = row[5].as<int64_t>();
    t.chestUsed = row[6].as<int64_t>();
    t.boostRocket = row[7].as<int64_t>();
    t.boostBomb = row[8].as<int64_t>();
    t.boostRainbow = row[9].as<int64_t>();
    t.actionHammer = row[10].as<int64_t>();
    t.actionRocketH = row[11].as<int64_t>();
    t.actionRocketV = row[12].as<int64_t>();
    t.actionShuffle = row[13].as<int64_t>();
    account.stageMd5 = row[14].as<std::string>();
    account.lastSync = row[15].as<std::string>();
    return account;
}

// The lookups select by user_id or social_id, both unique, so there is at most one row. The values
// are copied into the Account, which therefore outlives the result and its transaction.
std::optional<Account> FirstAccount(const pqxx::result& result) {
    if (result.empty()) return std::nullopt;
    return ReadAccount(result[0]);
}

// Runs fn(transaction) and turns the library's failures into StorageError.
template <class Fn>
auto Guarded(Fn&& fn) {
    // transaction_rollback derives from pqxx::failure, so its handler has to come first; in the
    // other order a deadlock would be reported as a plain StorageError and the caller could not
    // tell that a retry may help. Exceptions of other types pass through unchanged.
    try {
        return fn();
    } catch (const pqxx::transaction_rollback& error) {
        // A deadlock or serialisation failure between servers: the request may run again.
        throw StorageConflict(std::string("PostgreSQL: ") + error.what());
    } catch (const pqxx::failure& error) {
        throw StorageError(std::string("PostgreSQL: ") + error.what());
    }
}

// One database transaction on one borrowed connection. Row locks taken by the Lock methods last
// until Commit or until the destructor aborts. The connection itself goes back to the pool only on
// destruction, not at Commit, so the object should not be kept longer than needed.
class PostgresTransaction : public AccountTransaction {
public:
    // If BEGIN fails, the already built lease_ is destroyed on the way out and hands its
    // connection or its slot back to the pool.
    explicit PostgresTransaction(PostgresStorage::Lease lease)
        : lease_(std::move(lease)),
          work_(Guarded([&] { return std::make_unique<pqxx::work>((*lease_).connection); })) {}

    // FOR UPDATE makes a second transaction that locks the same account wait here until the first
    // one ends, and then read the row as the first one left it. An unknown id gives nothing and
    // locks nothing.
    std::optional<Account> LockAccount(int64_t userId) override {
        return Guarded([&] { return FirstAccount(work_->exec_prepared("lock_account_by_id", userId)); });
    }

    // The name and totals serve only for a new row; an existing account is returned as stored.
    // Either way the row is locked for the rest of the transaction.
    Account LockOrCreateAccount(const std::string& socialId, const std::string& name, const Totals& t,
                                bool& created) override {
        return Guarded([&] {
            // FOR UPDATE cannot lock a row that does not exist yet, so two transactions can both
            // find nothing here. The unique social_id settles that race in the insert below.
            if (auto existing = FirstAccount(work_->exec_prepared("lock_account_by_social_id", socialId))) {
                created = false;
                return *existing;
            }
            // ON CONFLICT: a login of the same new player on another server may have won the race.
            const auto inserted =
                work_->exec_prepared("create_account", socialId, name, t.level, t.coin, t.chestUsed,
                                     t.boostRocket, t.boostBomb, t.boostRainbow, t.actionHammer,
                                     t.actionRocketH, t.actionRocketV, t.actionShuffle, UtcText(UnixNow()));
            // RETURNING gives a row only when the insert took place. If servers A and B insert the
            // same social_id, B waits for A; once A commits, B gets no row, reports created as
            // false and goes on with A's account.
            created = !inserted.empty();
            // Reading the row back fetches what the insert did not supply, such as the generated
            // user_id and the column defaults, and locks the row when another server made it.
            return *FirstAccount(work_->exec_prepared("lock_account_by_social_id", socialId));
        });
    }

    // Writes absolute values, not differences, so the account must have been read under its lock
    // in this same transaction, or a concurrent sync is overwritten. social_id, is_admin and
    // created_at are not written; a changed isAdmin is stored through SetAdmin.
    void UpdateAccount(const Account& a) override {
        const Totals& t = a.totals;
        Guarded([&] {
            work_->exec_prepared("update_account", a.userId, a.name, t.level, t.coin, t.chestUsed,
                                 t.boostRocket, t.boostBomb, t.boostRainbow, t.actionHammer, t.actionRocketH,
                                 t.actionRocketV, t.actionShuffle, a.stageMd5, a.lastSync);
        });
    }

    // The stored payload hash comes back with the answer, so the caller can tell a repeat of the
    // same request from a different one under the same id.
    std::optional<StoredAnswer> FindAnswer(int64_t userId, const std::string& requestId) override {
        return Guarded([&]() -> std::optional<StoredAnswer> {
            const auto result = work_->exec_prepared("find_answer", userId, requestId);
            if (result.empty()) return std::nullopt;
            return StoredAnswer{result[0][0].as<std::string>(), result[0][1].as<std::string>()};
        });
    }

    // A plain insert: a second answer for the same user and request id breaks the primary key and
    // throws StorageError, so FindAnswer belongs before it, under the account's lock. appliedAt is
    // the number that ForgetAnswersBefore later compares.
    void SaveAnswer(int64_t userId, const std::string& requestId, const StoredAnswer& answer,
                    int64_t appliedAt) override {
        Guarded([&] {
            work_->exec_prepared("save_answer", userId, requestId, answer.payloadHash, answer.answer,
                                 appliedAt);
        });
    }

    // Nothing means that the account has no record row yet, which differs from a row with empty
    // text.
    std::optional<std::string> LoadStages(int64_t userId) override {
        return Guarded([&]() -> std::optional<std::string> {
            const auto result = work_->exec_prepared("load_stages", userId);
            if (result.empty()) return std::nullopt;
            return result[0][0].as<std::string>();
        });
    }

    // Replaces the whole record text and merges nothing; a caller that changes part of it must
    // load it first in the same locked transaction.
    void SaveStages(int64_t userId, const std::string& text) override {
        Guarded([&] { work_->exec_prepared("save_stages", userId, text); });
    }

    // One row for each pushwireId: a later registration overwrites the device, token and bundle of
    // the earlier one.
    void SavePushRegistration(const PushRegistration& r) override {
        Guarded([&] {
            work_->exec_prepared("save_push", r.pushwireId, r.deviceId, r.token, r.bundleId, r.deviceOs,
                                 UtcText(UnixNow()));
        });
    }

    // A plain insert under a generated id, so the same log sent twice is stored as two rows.
    void AddPlayLog(const PlayLogEntry& e) override {
        Guarded([&] {
            work_->exec_prepared("add_play_log", UtcText(UnixNow()), e.deviceId, e.bundleId, e.appVersion,
                                 e.abGroup, e.stage, e.score, e.moved, e.moveLeft, e.extraMove, e.boostRocket,
                                 e.boostBomb, e.boostRainbow, e.actionHammer, e.actionRocketH,
                                 e.actionRocketV, e.actionShuffle, e.isWin, e.winCount);
        });
    }

    // The flags go in as 1 or 0 because their columns are INTEGER, not BOOLEAN. A transaction id
    // already on the books throws StorageError instead of replacing the purchase.
    void SaveStorePurchase(const StorePurchase& p) override {
        Guarded([&] {
            work_->exec_prepared("save_store_purchase", p.transactionId, p.buyer, p.productId,
                                 p.consumable ? 1 : 0, p.receipt, p.finished ? 1 : 0, p.boughtAt);
        });
    }

    // True when the purchase exists and belongs to this buyer. An UPDATE counts the rows it
    // matches, so finishing the same purchase again is also true.
    bool FinishStorePurchase(const std::string& transactionId, const std::string& buyer) override {
        return Guarded([&] {
            return work_->exec_prepared("finish_store_purchase", transactionId, buyer).affected_rows() > 0;
        });
    }

    // True only for the first sighting of a transaction id. The key is the id alone, so a receipt
    // shown again gives false even with another owner or product, and the first owner stays
    // recorded.
    bool SaveCheckedReceipt(const std::string& transactionId, const std::string& productId,
                            const std::string& owner) override {
        return Guarded([&] {
            return work_->exec_prepared("save_checked_receipt", transactionId, productId, owner,
                                        UtcText(UnixNow()))
                       .affected_rows() > 0;
        });
    }

    // Returns how many events were new. Events are keyed by install id and seq, so a batch may be
    // sent again: with five events of which three are already stored, the repeat adds two and
    // returns 2.
    int64_t AddAnalyticsEvents(const AnalyticsBatch& batch) override {
        return Guarded([&] {
            // Taken once, so the whole batch carries the same received_at.
            const std::string now = UtcText(UnixNow());
            int64_t stored = 0;
            for (const AnalyticsEvent& e : batch.events) {
                stored += work_->exec_prepared("add_event", batch.installId, e.seq, e.kind, e.name, e.time,
                                               e.params, e.level, e.item, e.value, batch.bundleId,
                                               batch.appVersion, now)
                              .affected_rows();
            }
            return stored;
        });
    }

    // Keeps the highest score. With 500 stored, 700 replaces it, while 500 or 300 changes nothing,
    // not even updated_at.
    void SaveScore(int64_t userId, const std::string& leaderboardId, int64_t score) override {
        Guarded([&] { work_->exec_prepared("save_score", userId, leaderboardId, score, UtcText(UnixNow())); });
    }

    // Progress only rises, by the same rule as scores: an equal or lower value leaves the row and
    // its time as they were.
    void SaveAchievement(int64_t userId, const std::string& achievementId, int64_t progress) override {
        Guarded([&] {
            work_->exec_prepared("save_achievement", userId, achievementId, progress, UtcText(UnixNow()));
        });
    }

    // Sets a savepoint, so that one request among several in this transaction can be undone alone.
    // Follow it with exactly one Keep or Undo before the next Mark, since the name is fixed.
    void Mark() override {
        Guarded([&] { work_->exec("SAVEPOINT request"); });
    }
    // Drops the savepoint but keeps the writes made since Mark; they still become permanent only
    // with Commit.
    void Keep() override {
        Guarded([&] { work_->exec("RELEASE SAVEPOINT request"); });
    }
    // After a failed statement PostgreSQL refuses further ones until a rollback, and going back to
    // the savepoint makes the transaction usable again. ROLLBACK TO leaves the savepoint in place,
    // so it is released as well; otherwise one more would pile up with each undone request.
    void Undo() override {
        Guarded([&] { work_->exec("ROLLBACK TO SAVEPOINT request; RELEASE SAVEPOINT request"); });
    }

    // proven is part of the key, so a level has up to two rows for a user, and an unproven upload
    // never touches the proven one. An upload with neither a higher score nor more stars than its
    // row changes nothing.
    void SaveStageProof(int64_t userId, const StageProof& proof) override {
        Guarded([&] {
            work_->exec_prepared("save_proof", userId, proof.level, proof.proven ? 1 : 0, proof.score,
                                 proof.stars, proof.replay, UtcText(UnixNow()));
        });
    }

    // Until this succeeds nothing is visible to other connections, and leaving it out discards all
    // writes of the transaction.
    void Commit() override {
        Guarded([&] { work_->commit(); });
    }

private:
    // Must stay declared before work_: members are destroyed in reverse order, so the transaction
    // is aborted or finished before the connection can reach another borrower.
    PostgresStorage::Lease lease_;
    std::unique_ptr<pqxx::work> work_;  // aborts in its destructor unless committed
};

}  // namespace

PostgresStorage::Lease::Lease(PostgresStorage& owner, std::unique_ptr<PgLink> connection)
    : owner_(&owner), connection_(std::move(connection)) {}

// Takes the pool's lock and writes to the owner, so the storage must outlive its leases.
PostgresStorage::Lease::~Lease() {
    // A moved-from lease holds no connection and must not count as a return.
    if (!connection_) return;
    std::lock_guard lock(owner_->poolLock_);
    if (connection_->connection.is_open()) {
        owner_->idle_.push_back(std::move(connection_));
    } else {
        --owner_->openConnections_;  // a broken connection is dropped; the next borrower opens a new one
    }
    // Both branches make room for one borrower, either with an idle connection or with a free slot
    // under the limit, so waking one is enough.
    owner_->poolReady_.notify_one();
}

// Migrating here means that a constructed storage has the tables its prepared statements need; if
// it fails, the constructor throws and there is no storage.
PostgresStorage::PostgresStorage(std::string url) : url_(std::move(url)) {
    Migrate();
}

// Defaulted here, not in the header, because destroying idle_ needs the full definition of PgLink.
PostgresStorage::~PostgresStorage() = default;

// Opens a bare connection without prepared statements. It neither takes the pool's lock nor counts
// towards openConnections_; that is left to Borrow.
std::unique_ptr<PgLink> PostgresStorage::Connect() {
    return Guarded([&] {
        auto connection = std::make_unique<PgLink>(url_);
        return connection;
    });
}

// Hands out an idle connection if there is one, else opens a new one up to maxConnections_. It
// waits without a time limit, so a thread that already holds a lease or a transaction should not
// borrow again: with all 24 out, such threads would wait for each other.
PostgresStorage::Lease PostgresStorage::Borrow() {
    std::unique_lock lock(poolLock_);
    poolReady_.wait(lock, [&] { return !idle_.empty() || openConnections_ < maxConnections_; });
    if (!idle_.empty()) {
        // Taken from the back, so the connection returned last is used first.
        auto connection = std::move(idle_.back());
        idle_.pop_back();
        return Lease(*this, std::move(connection));
    }
    // The slot is claimed before unlocking, so that others cannot pass the limit while this
    // connection is being opened. Connecting and preparing go over the network and run without the
    // lock, so returns and other borrowers are not held up.
    ++openConnections_;
    lock.unlock();
    try {
        auto connection = Connect();
        Guarded([&] {
            for (const auto& [name, sql] : Statements()) connection->connection.prepare(name, sql);
        });
        return Lease(*this, std::move(connection));
    } catch (...) {
        // The claimed slot is given back and one waiter woken; without this, each failed attempt
        // would shrink the pool for good.
        std::lock_guard again(poolLock_);
        --openConnections_;
        poolReady_.notify_one();
        throw;
    }
}

// Runs the missing schema steps in order, each in its own transaction. If step 3 fails, steps 1
// and 2 stay recorded and the next start resumes at 3.
void PostgresStorage::Migrate() {
    // Not a pool connection: Borrow would prepare the statements, which fails while their tables
    // do not exist yet.
    auto connection = Connect();
    Guarded([&] {
        const auto& steps = Schema::PostgresSteps();
        // Versions count from 1 and the vector from 0, hence steps[version - 1] below.
        for (size_t version = 1; version <= steps.size(); ++version) {
            pqxx::work work(connection->connection);
            // One migrating server at a time, even when several start together.
            work.exec("SELECT pg_advisory_xact_lock(7370001)");
            work.exec(
                "CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY, applied_at TEXT "
                "NOT NULL)");
            // Asked only once the lock is held: a server that waited for another now sees the
            // version row the other committed, and skips the step.
            const auto done =
                work.exec_params("SELECT 1 FROM schema_migrations WHERE version = $1", int64_t(version));
            if (done.empty()) {
                // The step and its version row commit together, table changes included, so a step
                // is never half applied or applied without being recorded.
                work.exec(steps[version - 1]);
                work.exec_params("INSERT INTO schema_migrations (version, applied_at) VALUES ($1, $2)",
                                 int64_t(version), UtcText(UnixNow()));
            }
            // The commit also releases the advisory lock, which belongs to the transaction; the
            // next step takes it anew.
            work.commit();
        }
    });
}

// May wait in Borrow for a free connection, and throws when a new one cannot be opened.
std::unique_ptr<AccountTransaction> PostgresStorage::BeginWrite() {
    return std::make_unique<PostgresTransaction>(Borrow());
}

namespace {

// Runs fn in a short transaction of its own. fn must return a value, as the result is kept across
// the commit, which is why pure writes return their row count. If fn throws, the transaction is
// aborted.
template <class Fn>
auto Once(PostgresStorage& storage, Fn&& fn) {
    // Declared outside the lambda, so it outlives work; Borrow already translates its own
    // failures.
    auto lease = storage.Borrow();
    return Guarded([&] {
        pqxx::work work((*lease).connection);
        auto result = fn(work);
        work.commit();
        return result;
    });
}

}  // namespace

// Reads without a lock, so the values may be outdated at once; changes must start from
// LockAccount.
std::optional<Account> PostgresStorage::FindAccount(int64_t userId) {
    return Once(*this, [&](pqxx::work& w) { return FirstAccount(w.exec_prepared("account_by_id", userId)); });
}

std::optional<int64_t> PostgresStorage::FindUserIdBySocialId(const std::string& socialId) {
    auto account = Once(*this, [&](pqxx::work& w) {
        return FirstAccount(w.exec_prepared("account_by_social_id", socialId));
    });
    if (!account) return std::nullopt;
    return account->userId;
}

// False when there is no such user; setting the value the account already has still counts as
// true.
bool PostgresStorage::SetAdmin(int64_t userId, bool isAdmin) {
    return Once(*this, [&](pqxx::work& w) {
        return w.exec_prepared("set_admin", userId, int64_t{isAdmin ? 1 : 0}).affected_rows() > 0;
    });
}

std::vector<Account> PostgresStorage::ListAdmins() {
    return Once(*this, [&](pqxx::work& w) {
        std::vector<Account> admins;
        for (const auto& row : w.exec_prepared("admins")) admins.push_back(ReadAccount(row));
        return admins;
    });
}

// Saving a level again replaces its text, list entry, author and time together, so the list and
// the body stay in step.
void PostgresStorage::SaveLevel(int level, const std::string& text, const std::string& listEntry,
                                int64_t savedBy) {
    Once(*this, [&](pqxx::work& w) {
        return w.exec_prepared("save_level", level, text, listEntry, savedBy, UtcText(UnixNow()))
            .affected_rows();
    });
}

std::optional<std::string> PostgresStorage::LoadLevel(int level) {
    return Once(*this, [&](pqxx::work& w) -> std::optional<std::string> {
        const auto result = w.exec_prepared("load_level", level);
        if (result.empty()) return std::nullopt;
        return result[0][0].as<std::string>();
    });
}

// Ordered by level, the unproven row before the proven one where a level has both.
std::vector<StageProof> PostgresStorage::LoadStageProofs(int64_t userId) {
    return Once(*this, [&](pqxx::work& w) {
        std::vector<StageProof> proofs;
        for (const auto& row : w.exec_prepared("load_proofs", userId)) {
            proofs.push_back({row[0].as<int64_t>(), row[1].as<int64_t>(), row[2].as<int64_t>(),
                              row[3].as<int>() != 0, row[4].as<std::string>()});
        }
        return proofs;
    });
}

std::vector<std::string> PostgresStorage::LoadLevelList() {
    return Once(*this, [&](pqxx::work& w) {
        std::vector<std::string> entries;
        for (const auto& row : w.exec_prepared("level_list")) entries.push_back(row[0].as<std::string>());
        return entries;
    });
}

// Oldest first, with the transaction id deciding between purchases of the same time. The query
// does not select the buyer, which is filled in from the argument.
std::vector<StorePurchase> PostgresStorage::LoadStorePurchases(const std::string& buyer) {
    return Once(*this, [&](pqxx::work& w) {
        std::vector<StorePurchase> purchases;
        for (const auto& row : w.exec_prepared("load_store_purchases", buyer)) {
            // The select list has consumable before receipt while the struct takes the receipt
            // first, hence index 3 before 2.
            purchases.push_back({row[0].as<std::string>(), buyer, row[1].as<std::string>(),
                                 row[3].as<std::string>(), row[2].as<int>() != 0, row[4].as<int>() != 0,
                                 row[5].as<int64_t>()});
        }
        return purchases;
    });
}

// The six numbers are taken in the column order of StorageQueries::kLevelFigures, so the query and
// this list must change together.
std::vector<LevelFigures> PostgresStorage::LoadLevelFigures(int64_t from, int64_t to) {
    return Once(*this, [&](pqxx::work& w) {
        std::vector<LevelFigures> figures;
        for (const auto& r : w.exec_prepared("level_figures", from, to)) {
            figures.push_back({r[0].as<int64_t>(), r[1].as<int64_t>(), r[2].as<int64_t>(), r[3].as<int64_t>(),
                               r[4].as<int64_t>(), r[5].as<int64_t>()});
        }
        return figures;
    });
}

namespace {
// Shared by the top list and the single entry, so both queries must return the same four columns
// in the same order.
LeaderboardEntry ReadEntry(const pqxx::row& r) {
    return {r[0].as<int64_t>(), r[1].as<int64_t>(), r[2].as<std::string>(), r[3].as<int64_t>()};
}
}  // namespace

std::vector<LeaderboardEntry> PostgresStorage::LoadLeaderboard(const std::string& leaderboardId, int64_t limit) {
    return Once(*this, [&](pqxx::work& w) {
        std::vector<LeaderboardEntry> entries;
        for (const auto& row : w.exec_prepared("leaderboard_top", leaderboardId, limit))
            entries.push_back(ReadEntry(row));
        return entries;
    });
}

// Nothing when the query finds no row for this user on that leaderboard.
std::optional<LeaderboardEntry> PostgresStorage::LoadLeaderboardEntry(const std::string& leaderboardId,
                                                                      int64_t userId) {
    return Once(*this, [&](pqxx::work& w) -> std::optional<LeaderboardEntry> {
        const auto result = w.exec_prepared("leaderboard_entry", leaderboardId, userId);
        if (result.empty()) return std::nullopt;
        return ReadEntry(result[0]);
    });
}

std::vector<AchievementProgress> PostgresStorage::LoadAchievements(int64_t userId) {
    return Once(*this, [&](pqxx::work& w) {
        std::vector<AchievementProgress> achievements;
        for (const auto& r : w.exec_prepared("achievements", userId))
            achievements.push_back({r[0].as<std::string>(), r[1].as<int64_t>(), r[2].as<std::string>()});
        return achievements;
    });
}

// Strictly before: with time 1000, an answer applied at 999 goes and one at 1000 stays. A request
// whose answer is gone can no longer be recognised as a repeat.
void PostgresStorage::ForgetAnswersBefore(int64_t time) {
    Once(*this, [&](pqxx::work& w) { return w.exec_prepared("forget_answers", time).affected_rows(); });
}

}  // namespace pomerel::server

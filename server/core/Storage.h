#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace pomerel::server {

// An account's coin, item and progress totals as the server keeps them.
struct Totals {
    int64_t level = 1;
    int64_t coin = 0;
    int64_t chestUsed = 0;
    int64_t boostRocket = 0;
    int64_t boostBomb = 0;
    int64_t boostRainbow = 0;
    int64_t actionHammer = 0;
    int64_t actionRocketH = 0;
    int64_t actionRocketV = 0;
    int64_t actionShuffle = 0;
};

struct Account {
    int64_t userId = 0;
    std::string socialId;
    std::string name;
    bool isAdmin = false;
    Totals totals;
    std::string stageMd5;  // empty while the account has no stage record
    std::string lastSync;  // UTC, ISO 8601
};

// The best record of one level an account uploaded, proven by its replay or not.  Only proven ones
// may ever rank a player; an unproven one (won offline before replays, or by an older game) is kept
// apart so that it can be told from them.
struct StageProof {
    int64_t level = 0;
    int64_t score = 0;
    int64_t stars = 0;
    bool proven = false;
    std::string replay;  // the replay text that proved it; empty when unproven
};

// An answer the server gave to an applied request id.
struct StoredAnswer {
    std::string payloadHash;
    std::string answer;
};

struct PushRegistration {
    std::string pushwireId, deviceId, token, bundleId, deviceOs;
};

struct PlayLogEntry {
    std::string deviceId, bundleId, appVersion, abGroup;
    int64_t stage = 0, score = 0, moved = 0, moveLeft = 0, extraMove = 0;
    int64_t boostRocket = 0, boostBomb = 0, boostRainbow = 0;
    int64_t actionHammer = 0, actionRocketH = 0, actionRocketV = 0, actionShuffle = 0;
    int64_t isWin = 0, winCount = 0;
};

// A purchase in the sandbox store's own books: what it sold to whom, and whether the game has told
// it the purchase is complete (until then the store delivers it again at every connection).
struct StorePurchase {
    std::string transactionId, buyer, productId, receipt;
    bool consumable = true;
    bool finished = false;
    int64_t boughtAt = 0;
};

// One analytics record a device logged: an event, a user property, a screen view, a transaction,
// a category event or an attribution event.  `level`, `item` and `value` are read from its
// parameters when it has them, so that the designers' reports need not look into `params`.
struct AnalyticsEvent {
    int64_t seq = 0;  // the device's own numbering; a record sent twice is stored once
    std::string kind, name, time;
    std::string params;  // compact JSON object
    int64_t level = 0;   // 0 when the record is about no level
    std::string item;    // the virtual currency of a spend event, else empty
    int64_t value = 0;
};

struct AnalyticsBatch {
    std::string installId, bundleId, appVersion;
    std::vector<AnalyticsEvent> events;
};

// What the plays of one level add up to (the play logs and the analytics events).
struct LevelFigures {
    int64_t level = 0;
    int64_t starts = 0;          // level-start events
    int64_t plays = 0;           // play logs: finished attempts
    int64_t wins = 0;            // play logs of a win
    int64_t movesUsed = 0;       // the moves of every play log, summed
    int64_t boostersBought = 0;  // boosters and action items spent on the level (spend events)
};

// One line of a leaderboard; rank 1 is the highest score, equal scores share a rank.
struct LeaderboardEntry {
    int64_t rank = 0, userId = 0;
    std::string name;
    int64_t score = 0;
};

struct AchievementProgress {
    std::string id;
    int64_t progress = 0;  // percent
    std::string updatedAt;
};

// One write transaction that holds its account rows until Commit (it carries the game's reports
// too).  Destroying it without Commit rolls everything back, so a commit that fails half-way leaves
// nothing behind.  Throws StorageError when the engine fails.
class AccountTransaction {
public:
    virtual ~AccountTransaction() = default;

    virtual std::optional<Account> LockAccount(int64_t userId) = 0;
    // The account of a social id, created with the given totals when it does not exist yet.
    virtual Account LockOrCreateAccount(const std::string& socialId, const std::string& name,
                                        const Totals& initial, bool& created) = 0;
    // Writes totals, name, stage fingerprint and last sync time.
    virtual void UpdateAccount(const Account& account) = 0;

    virtual std::optional<StoredAnswer> FindAnswer(int64_t userId, const std::string& requestId) = 0;
    virtual void SaveAnswer(int64_t userId, const std::string& requestId, const StoredAnswer& answer,
                            int64_t appliedAt) = 0;

    virtual std::optional<std::string> LoadStages(int64_t userId) = 0;
    virtual void SaveStages(int64_t userId, const std::string& text) = 0;
    // Keeps the record as the account's best of its kind (proven or not) for that level, unless the
    // one kept is already as high in both score and stars.
    virtual void SaveStageProof(int64_t userId, const StageProof& proof) = 0;

    // The reports of the game, which share commits as the account writes do.
    virtual void SavePushRegistration(const PushRegistration& registration) = 0;
    virtual void AddPlayLog(const PlayLogEntry& entry) = 0;
    // Stores the batch's records that are not stored yet (by install id and number); how many were new.
    virtual int64_t AddAnalyticsEvents(const AnalyticsBatch& batch) = 0;

    // The game services: a score and an achievement's progress keep the higher of old and new.
    virtual void SaveScore(int64_t userId, const std::string& leaderboardId, int64_t score) = 0;
    virtual void SaveAchievement(int64_t userId, const std::string& achievementId, int64_t progress) = 0;

    // The sandbox store's books.  Finishing a purchase is false when it is not the buyer's.
    virtual void SaveStorePurchase(const StorePurchase& purchase) = 0;
    virtual bool FinishStorePurchase(const std::string& transactionId, const std::string& buyer) = 0;
    // The game's record of every store receipt it has been shown: false (and nothing written) when
    // the transaction is already on record, so a receipt counts once.
    virtual bool SaveCheckedReceipt(const std::string& transactionId, const std::string& productId,
                                    const std::string& owner) = 0;

    // One request inside a shared commit: Mark before it, then Keep what it wrote or Undo it
    // (back to the mark) without touching what the requests before it wrote.
    virtual void Mark() = 0;
    virtual void Keep() = 0;
    virtual void Undo() = 0;

    virtual void Commit() = 0;
};

// The server's storage; one engine behind it (SQLite or PostgreSQL).  Safe to call from many
// threads at once.  Every statement is prepared; nothing from a request becomes SQL text.
class Storage {
public:
    virtual ~Storage() = default;

    virtual std::string EngineName() const = 0;
    virtual std::unique_ptr<AccountTransaction> BeginWrite() = 0;
    // How many write transactions are worth running side by side: 1 for an engine with a single
    // writer; more where the engine locks rows and flushes concurrent commits together.
    virtual size_t WriteLanes() const = 0;

    virtual std::optional<Account> FindAccount(int64_t userId) = 0;
    virtual std::optional<int64_t> FindUserIdBySocialId(const std::string& socialId) = 0;
    // False when the account does not exist.
    virtual bool SetAdmin(int64_t userId, bool isAdmin) = 0;
    virtual std::vector<Account> ListAdmins() = 0;

    virtual void SaveLevel(int level, const std::string& text, const std::string& listEntry,
                           int64_t savedBy) = 0;
    virtual std::optional<std::string> LoadLevel(int level) = 0;
    // The list entries of every stored level, ascending by level.
    virtual std::vector<std::string> LoadLevelList() = 0;

    // The account's kept records, by level, the unproven one of a level before its proven one.
    virtual std::vector<StageProof> LoadStageProofs(int64_t userId) = 0;

    // The buyer's purchases in the sandbox store, oldest first.
    virtual std::vector<StorePurchase> LoadStorePurchases(const std::string& buyer) = 0;
    // Per level from `from` to `to`, the levels anything was recorded for, ascending.
    virtual std::vector<LevelFigures> LoadLevelFigures(int64_t from, int64_t to) = 0;
    // The best `limit` scores of a leaderboard, and one account's line of it.
    virtual std::vector<LeaderboardEntry> LoadLeaderboard(const std::string& leaderboardId, int64_t limit) = 0;
    virtual std::optional<LeaderboardEntry> LoadLeaderboardEntry(const std::string& leaderboardId,
                                                                 int64_t userId) = 0;
    virtual std::vector<AchievementProgress> LoadAchievements(int64_t userId) = 0;

    // Forgets the answers of request ids applied before the time (seconds since 1970).
    virtual void ForgetAnswersBefore(int64_t time) = 0;
};

// A failure of the storage engine (the message is for the log, not for players).
class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The engine gave up on a statement because another transaction held what it needed the other
// way round (a deadlock between servers on one database); the same request can run again.
class StorageConflict : public StorageError {
public:
    using StorageError::StorageError;
};

}  // namespace pomerel::server

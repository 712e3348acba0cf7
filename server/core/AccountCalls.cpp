/*
 * Carries out the calls that change a player's account: signing in, adding to totals and uploading
 * stage records. Each call reads and checks its fields, proves who is asking, and then runs a
 * change in the commit queue chosen by the user's number, with the account locked. ApplyOnce
 * stands between the queue and the change: it answers a repeated request from the stored answer
 * and otherwise saves the account and the new answer in the same transaction. Slow work, such as
 * checking replays, is done before the queue is entered.
 */
#include "core/AccountCalls.h"

#include <openssl/evp.h>

#include <algorithm>
#include <climits>

#include "core/Envelope.h"
#include "core/FieldReader.h"
#include "core/JsonLimits.h"
#include "core/ServerKey.h"
#include "core/StageRecord.h"
#include "core/TimeText.h"
#include "core/UserPacket.h"
#include "device/KelMisc.h"

namespace pomerel::server {

namespace {

using Need = FieldReader::Need;
constexpr int64_t kIntMax = INT32_MAX;
// Caps both the level a device reports at login and the level worked out from stage records.
constexpr int64_t kMaxLevel = 2001;

// A total after a diff: never below 0 and never past what the game's 32-bit counters hold.
int64_t AddClamped(int64_t total, int64_t diff) {
    // The sum is taken in 64 bits, so it cannot overflow before it is clamped: 50 with a diff of
    // -80 gives 0, and 2147483600 with 100 gives 2147483647.
    return std::clamp<int64_t>(total + diff, 0, kIntMax);
}

// ReadDiffs fills this by position, and the members share one type. A change of order here must be
// made there too, or the compiler will quietly accept coins counted as boosts.
struct Diffs {
    int64_t coin, boostRocket, boostBomb, boostRainbow, actionHammer, actionRocketH, actionRocketV,
        actionShuffle;
};

Diffs ReadDiffs(FieldReader& fields) {
    auto diff = [&](const char* key) { return fields.Int(key, Need::Optional, -kIntMax, kIntMax); };
    return Diffs{diff("coinDiff"),          diff("boostRocketDiff"),  diff("boostBombDiff"),
                 diff("boostRainbowDiff"),  diff("actionHammerDiff"), diff("actionRocketHDiff"),
                 diff("actionRocketVDiff"), diff("actionShuffleDiff")};
}

void ApplyDiffs(Totals& t, const Diffs& d) {
    t.coin = AddClamped(t.coin, d.coin);
    t.boostRocket = AddClamped(t.boostRocket, d.boostRocket);
    t.boostBomb = AddClamped(t.boostBomb, d.boostBomb);
    t.boostRainbow = AddClamped(t.boostRainbow, d.boostRainbow);
    t.actionHammer = AddClamped(t.actionHammer, d.actionHammer);
    t.actionRocketH = AddClamped(t.actionRocketH, d.actionRocketH);
    t.actionRocketV = AddClamped(t.actionRocketV, d.actionRocketV);
    t.actionShuffle = AddClamped(t.actionShuffle, d.actionShuffle);
}

// The common fields of the game: strings when present, used for nothing else.
void ReadCommonFields(FieldReader& fields) {
    for (const char* key : {"deviceID", "platform", "bundleID", "appVersion", "deviceModel", "deviceOS",
                            "OSVersion", "country", "language"}) {
        fields.Text(key, Need::Optional);
    }
}

std::string Md5Field(FieldReader& fields) {
    std::string md5 = fields.Text("stageMD5", Need::Optional, 64);
    return md5;
}

// A session can be valid by its token while its account is no longer in the storage; the client is
// then told it is not signed in.
Failure NoSuchAccount(int64_t userId) {
    return Failure{Status::NotSignedIn, "account " + std::to_string(userId) + " does not exist"};
}

// An account without a stored stage record counts as dirty whatever the client sent, even when
// both sums are empty.
bool IsStageDirty(const Account& account, const std::string& sentMd5) {
    return account.stageMd5.empty() || account.stageMd5 != sentMd5;
}

}  // namespace

// Identifies what a request asks for, so that ApplyOnce can tell a retry from a reused id. The
// tokens are left out because a retry may carry a renewed one, and the path is included so that
// equal fields sent to another call differ. The json type keeps its keys sorted, so their order in
// the request does not matter. Invalid UTF-8 is replaced, as dump would otherwise throw. The
// request must be a JSON object.
std::string PayloadHash(const std::string& path, const nlohmann::json& request) {
    nlohmann::json copy = request;
    copy.erase("sessionToken");
    copy.erase("accessToken");
    const std::string text =
        path + "\n" + copy.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
    return ServerKey::ToHex(std::string_view(reinterpret_cast<const char*>(digest), length));
}

AccountCalls::AccountCalls(Storage& storage, const Credentials& credentials, ReplayCheck proveReplay)
    : storage_(storage), credentials_(credentials), proveReplay_(std::move(proveReplay)) {
    // One queue for each lane the storage can write in, and at least one, because QueueOf divides
    // by their number.
    for (size_t i = 0; i < std::max<size_t>(storage.WriteLanes(), 1); ++i) {
        queues_.push_back(std::make_unique<CommitQueue>(storage));
    }
}

// The same user always lands in the same queue, so that user's writes line up behind each other:
// with 4 queues, user 17 uses queue 1. Number 0, which stands for a player not yet known, uses the
// first.
CommitQueue& AccountCalls::QueueOf(int64_t userId) {
    return *queues_[static_cast<size_t>(userId) % queues_.size()];
}

// Runs change at most once for each user and request id. The caller must hold the lock on the
// account, or two copies of a request could both find no stored answer. Without this, a client
// that repeats a sync after losing the reply would have its diffs added twice: 100 coins with a
// diff of 50 must end at 150, not 200.
Outcome AccountCalls::ApplyOnce(AccountTransaction& transaction, Account& account,
                                const std::string& requestId, const std::string& payloadHash,
                                const Change& change) {
    if (auto stored = transaction.FindAnswer(account.userId, requestId)) {
        if (stored->payloadHash != payloadHash) {
            return Failure{Status::RequestIdReused, "requestID was already used for a different request"};
        }
        return stored->answer;  // nothing changes
    }
    auto payload = change(transaction, account);
    // A failure is not stored, so the same id can be tried again. The account's changes in memory
    // are dropped because UpdateAccount has not run; a change therefore has to fail before it
    // writes through the transaction.
    if (auto* failure = std::get_if<Failure>(&payload)) return *failure;
    const int64_t now = credentials_.Now();
    account.lastSync = UtcText(now);
    transaction.UpdateAccount(account);
    // The stored answer carries the new "lastSync"; packets are built after the update for that.
    auto& body = std::get<nlohmann::ordered_json>(payload);
    // change built the packet before the new time was set, so the time is put in afterwards. The
    // answer then agrees with the account row just written.
    if (body.contains("user_packet")) body["user_packet"]["lastSync"] = account.lastSync;
    std::string answer = Envelope::Success(body);
    transaction.SaveAnswer(account.userId, requestId, StoredAnswer{payloadHash, answer}, now);
    return answer;  // committed by the queue, with the writes that share the commit
}

// Signs a player in with an access token and creates the account on the first visit. The device's
// totals are the starting values of a new account; an existing one takes the diffs. The new
// session is issued for repeated requests as well, since it is not part of the stored answer.
Outcome AccountCalls::Login(const nlohmann::json& request) {
    FieldReader fields(request);
    const std::string token = fields.Text("accessToken", Need::Required, 2048);
    const std::string requestId = fields.Id("requestID", Need::Required);
    const std::string fbId = fields.Text("fbID", Need::Optional, 64);
    fields.Text("fbData", Need::Optional, 256 * 1024);
    ReadCommonFields(fields);
    auto total = [&](const char* key) { return fields.Int(key, Need::Optional, -kIntMax, kIntMax); };
    Totals initial;
    // A new account starts at level 1 at least, and the other totals at 0 at least. The range
    // given to the reader already bounds them from above.
    initial.level = std::clamp<int64_t>(total("level"), 1, kMaxLevel);
    initial.chestUsed = std::max<int64_t>(total("chestUsed"), 0);
    initial.coin = std::max<int64_t>(total("coin"), 0);
    initial.boostRocket = std::max<int64_t>(total("boostRocket"), 0);
    initial.boostBomb = std::max<int64_t>(total("boostBomb"), 0);
    initial.boostRainbow = std::max<int64_t>(total("boostRainbow"), 0);
    initial.actionHammer = std::max<int64_t>(total("actionHammer"), 0);
    initial.actionRocketH = std::max<int64_t>(total("actionRocketH"), 0);
    initial.actionRocketV = std::max<int64_t>(total("actionRocketV"), 0);
    initial.actionShuffle = std::max<int64_t>(total("actionShuffle"), 0);
    const Diffs diffs = ReadDiffs(fields);
    const std::string md5 = Md5Field(fields);
    // One check covers all the reads above, so nothing is looked up or written for a request with
    // a bad field.
    if (fields.Failed()) return *fields.Failed();

    const auto grant = credentials_.CheckAccess(token);
    if (!grant) return Failure{Status::NotSignedIn, "access token is invalid or expired"};
    if (!fbId.empty() && fbId != grant->socialId) {
        return Failure{Status::NotSignedIn, "fbID does not match the access token"};
    }

    // A known player's login joins the queue of the account's other writes; a new player's takes
    // the first queue.
    const int64_t knownUser = storage_.FindUserIdBySocialId(grant->socialId).value_or(0);
    const std::string payloadHash = PayloadHash("/user/Login", request);
    int64_t userId = 0;
    Outcome outcome = QueueOf(knownUser).Run([&](AccountTransaction& transaction) {
        bool created = false;
        Account account = transaction.LockOrCreateAccount(grant->socialId, grant->name, initial, created);
        // Kept for the session issued after the commit; for a new player the number is first known
        // here.
        userId = account.userId;
        return ApplyOnce(
            transaction, account, requestId, payloadHash,
            [&](AccountTransaction&, Account& a) -> std::variant<nlohmann::ordered_json, Failure> {
                if (!created) {
                    // The device's totals already hold its diffs; a known account takes only the
                    // diffs.
                    ApplyDiffs(a.totals, diffs);
                    // These two arrive as totals without a diff, so the larger value is kept. A
                    // device that is behind, at level 35 against a stored 40, does not set the
                    // player back.
                    a.totals.level = std::max(a.totals.level, initial.level);
                    a.totals.chestUsed = std::max(a.totals.chestUsed, initial.chestUsed);
                }
                a.name = grant->name;
                return nlohmann::ordered_json{{"user_packet", UserPacket(a, IsStageDirty(a, md5))}};
            });
    });
    auto* answer = std::get_if<std::string>(&outcome);
    if (!answer) return outcome;
    // The session is added outside the stored answer, so no token is ever kept in the database.
    auto body = JsonLimits::ParseOrdered(*answer);
    if (!body) return Failure{Status::ServerFailed, "the server could not complete the request"};
    int64_t expiresAt = 0;
    (*body)["sessionToken"] = credentials_.IssueSession(userId, expiresAt);
    (*body)["sessionExpiresAt"] = expiresAt;
    // The stored answer has already been through Envelope::Success, so its result packet is taken
    // out before the body is wrapped a second time.
    body->erase("result_packet");
    return Envelope::Success(*body);
}

// Gives the user the session belongs to. It also reports any failure from fields read earlier, and
// SyncUser and SyncStage rely on that, so they must finish their reading before calling it. userID
// has to match the token's user, and being at least 1 it never picks a queue as a negative number.
std::variant<int64_t, Failure> AccountCalls::SessionAccount(FieldReader& fields) {
    const std::string token = fields.Text("sessionToken", Need::Required, 2048);
    const int64_t userId = fields.Int("userID", Need::Required, 1, INT64_MAX);
    if (fields.Failed()) return *fields.Failed();
    const auto session = credentials_.CheckSession(token);
    if (!session) return Failure{Status::NotSignedIn, "session is invalid or expired"};
    if (*session != userId) return Failure{Status::NotSignedIn, "userID does not match the session"};
    return userId;
}

// Adds the diffs a device gathered since its last sync. The hash and ApplyOnce make a repeated
// request harmless.
Outcome AccountCalls::SyncUser(const nlohmann::json& request) {
    FieldReader fields(request);
    const std::string requestId = fields.Id("requestID", Need::Required);
    const int64_t chestUsed = fields.Int("chestUsed", Need::Optional, -kIntMax, kIntMax);
    const Diffs diffs = ReadDiffs(fields);
    const std::string md5 = Md5Field(fields);
    ReadCommonFields(fields);
    const auto session = SessionAccount(fields);
    if (const auto* failure = std::get_if<Failure>(&session)) return *failure;
    const int64_t userId = std::get<int64_t>(session);

    const std::string payloadHash = PayloadHash("/user/SyncUser", request);
    return QueueOf(userId).Run([&](AccountTransaction& transaction) -> Outcome {
        auto account = transaction.LockAccount(userId);
        if (!account) return NoSuchAccount(userId);
        return ApplyOnce(
            transaction, *account, requestId, payloadHash,
            [&](AccountTransaction&, Account& a) -> std::variant<nlohmann::ordered_json, Failure> {
                ApplyDiffs(a.totals, diffs);
                // A running total, not a diff: the larger value wins, so a late or older request
                // cannot lower it.
                a.totals.chestUsed = std::max(a.totals.chestUsed, chestUsed);
                return nlohmann::ordered_json{{"user_packet", UserPacket(a, IsStageDirty(a, md5))}};
            });
    });
}

// Merges uploaded stage records into the stored one and returns the result. "All" sends a whole
// record, "DirtyOnly" a list of won levels, and "None" only asks for what is stored.
Outcome AccountCalls::SyncStage(const nlohmann::json& request) {
    FieldReader fields(request);
    const std::string requestId = fields.Id("requestID", Need::Required);
    const std::string mode = fields.Text("stageSyncMode", Need::Required, 16);
    ReadCommonFields(fields);
    // Tested only while no field has failed, so that an earlier failure stays the one reported.
    if (!fields.Failed() && mode != "None" && mode != "DirtyOnly" && mode != "All") {
        fields.Refuse("field 'stageSyncMode' must be \"None\", \"DirtyOnly\" or \"All\"");
    }
    const std::string stagesBase64 =
        fields.Text("stages", mode == "None" ? Need::Optional : Need::Required, 768 * 1024);
    std::optional<StageRecord> record;
    std::optional<DirtyStages> dirty;
    // The text is unpacked in steps: Base64, then JSON, then the form the mode asks for. The last
    // two conditions assign as they test, so a good upload sets either record or dirty, and "None"
    // leaves both empty.
    if (!fields.Failed() && mode != "None") {
        const auto text = KelMisc::DecodeBase64(stagesBase64);
        const auto value = text ? JsonLimits::Parse(*text) : std::nullopt;
        std::string why;
        if (!text) {
            fields.Refuse("field 'stages' is not Base64");
        } else if (!value) {
            fields.Refuse("field 'stages' is not JSON");
        } else if (mode == "All" && !(record = StageRecord::FromJson(*value, why))) {
            fields.Refuse("field 'stages' is not a stage record: " + why);
        } else if (mode == "DirtyOnly" && !(dirty = DirtyStages::FromJson(*value, why))) {
            fields.Refuse("field 'stages' is not a list of won levels: " + why);
        }
    }
    StageProofs proofs;
    // Must come before SessionAccount, which reports a bad proof field along with the others.
    proofs.Read(fields);
    const auto session = SessionAccount(fields);
    if (const auto* failure = std::get_if<Failure>(&session)) return *failure;
    const int64_t userId = std::get<int64_t>(session);
    // The replays are played before the account is locked: a long one holds no other request up.
    proofs.Verify(proveReplay_, record, dirty);

    const std::string payloadHash = PayloadHash("/user/SyncStage", request);
    return QueueOf(userId).Run([&](AccountTransaction& transaction) -> Outcome {
        auto account = transaction.LockAccount(userId);
        if (!account) return NoSuchAccount(userId);
        return ApplyOnce(
            transaction, *account, requestId, payloadHash,
            [&](AccountTransaction& tx, Account& a) -> std::variant<nlohmann::ordered_json, Failure> {
                std::optional<StageRecord> stored;
                // No stored text means a player without records, which is fine. Text that cannot
                // be read ends the call with a failure before anything is written, because
                // treating it as empty would replace the player's record with the upload alone.
                if (const auto text = tx.LoadStages(a.userId)) {
                    std::string why;
                    const auto value = JsonLimits::Parse(*text);
                    if (value) stored = StageRecord::FromJson(*value, why);
                    if (!stored)
                        return Failure{Status::ServerFailed, "the server could not complete the request"};
                }
                // Only records their replays prove (or that come without one) go on to the merge.
                const nlohmann::ordered_json verdicts = proofs.Apply(tx, a.userId, stored, record, dirty);
                // Skipped for "None", and also when Apply has left neither upload standing; the
                // stored record then goes back unchanged.
                if (record || dirty) {
                    StageRecord merged = stored.value_or(StageRecord{});
                    if (record) merged.Merge(*record);
                    if (dirty) dirty->MergeInto(merged);
                    const std::string text = merged.Text();
                    tx.SaveStages(a.userId, text);
                    // Taken from exactly the text that was saved. IsStageDirty later compares it
                    // with the sum a device sends, so the two must change together; ApplyOnce
                    // writes the sum with the account in the same transaction.
                    a.stageMd5 = KelMisc::Md5Sum(text);
                    stored = std::move(merged);
                }
                // The level follows the records: one past the highest level won, never lower than
                // it was (the game takes this level as its own after an upload).
                if (stored) {
                    // With level 57 as the highest won, next is 58; an account already at 60 stays
                    // at 60. At the top, 2001 + 1 is cut back to 2001.
                    const int64_t next = std::min<int64_t>(stored->HighestWonLevel() + 1, kMaxLevel);
                    a.totals.level = std::max(a.totals.level, next);
                }
                // Built after the sum and the level are set, so it shows the new values. The flag
                // is false because this answer already carries the merged record, and the device
                // has nothing left to upload.
                nlohmann::ordered_json payload{{"user_packet", UserPacket(a, false)}};
                // A player without any record gets an explicit null, so the key is present in each
                // successful answer.
                payload["stages"] = stored ? stored->ToJson() : nlohmann::ordered_json(nullptr);
                payload["records"] = verdicts;
                return payload;
            });
    });
}

}  // namespace pomerel::server

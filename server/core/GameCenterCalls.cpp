/*
 * Serves score and achievement reports and the panels that show them. A FieldReader collects field
 * errors and is handed on to SessionAccount, so one check there covers what the handler read
 * before it as well as the session fields. The reports then write through queue_, which blocks
 * until the shared transaction has committed, while the loads read storage_ directly on the
 * calling thread.
 */
#include "core/GameCenterCalls.h"

#include <climits>

#include "core/Envelope.h"
#include "core/FieldReader.h"

namespace pomerel::server {

namespace {

using Need = FieldReader::Need;

// The asking account is compared with every row, so isMe marks the player's own row in the top
// list as well as in the separate "me" entry.
nlohmann::ordered_json EntryJson(const LeaderboardEntry& entry, int64_t me) {
    return {{"rank", entry.rank},
            {"userID", entry.userId},
            {"name", entry.name},
            {"score", entry.score},
            {"isMe", entry.userId == me}};
}

}  // namespace

// Callers read their own fields first: a bad leaderboardID is then reported before the session is
// examined. The userID must repeat the account inside the token, so a session of account 7 sent
// with userID 8 is refused.
std::variant<int64_t, Failure> GameCenterCalls::SessionAccount(FieldReader& fields) {
    const std::string token = fields.Text("sessionToken", Need::Required, 2048);
    const int64_t userId = fields.Int("userID", Need::Required, 1, INT64_MAX);
    // The value is dropped; the read is there so that an ill-typed appVersion fails the request.
    fields.Text("appVersion", Need::Optional, 64);
    if (fields.Failed()) return *fields.Failed();
    const auto session = credentials_.CheckSession(token);
    if (!session) return Failure{Status::NotSignedIn, "session is invalid or expired"};
    if (*session != userId) return Failure{Status::NotSignedIn, "userID does not match the session"};
    return userId;
}

Outcome GameCenterCalls::ReportScore(const nlohmann::json& request) {
    FieldReader fields(request);
    const std::string board = fields.Id("leaderboardID", Need::Required);
    const int64_t score = fields.Int("score", Need::Required, 0, INT64_MAX);
    const auto session = SessionAccount(fields);
    if (const auto* failure = std::get_if<Failure>(&session)) return *failure;
    const int64_t userId = std::get<int64_t>(session);
    // Capturing by reference works because Run does not return before the write has its outcome.
    // The write may run again after a conflict, so it only reads what it captured.
    return queue_.Run([&](AccountTransaction& transaction) -> Outcome {
        // The account is locked before the save. Returning a Failure makes the queue undo this
        // write alone.
        if (!transaction.LockAccount(userId))
            return Failure{Status::NotSignedIn, "account " + std::to_string(userId) + " does not exist"};
        transaction.SaveScore(userId, board, score);
        return Envelope::Success();
    });
}

Outcome GameCenterCalls::ReportAchievements(const nlohmann::json& request) {
    FieldReader fields(request);
    const auto session = SessionAccount(fields);
    if (const auto* failure = std::get_if<Failure>(&session)) return *failure;
    const int64_t userId = std::get<int64_t>(session);
    const auto list = request.find("achievements");
    // The limit in the message is typed out and has to change together with kMaxAchievements.
    if (list == request.end() || !list->is_array() || list->empty() || list->size() > kMaxAchievements)
        return Failure{Status::BadField, "field 'achievements' must be a list of 1 to 64 achievements"};
    // Every item is read before anything is queued, so one bad item refuses the whole report and
    // none of it is stored.
    std::vector<AchievementProgress> reports;
    for (const auto& item : *list) {
        if (!item.is_object()) return Failure{Status::BadField, "an achievement must be a JSON object"};
        FieldReader one(item);
        AchievementProgress report;
        report.id = one.Id("id", Need::Required);
        report.progress = one.Int("progress", Need::Required, 0, 100);
        if (one.Failed()) return *one.Failed();
        reports.push_back(std::move(report));
    }
    return queue_.Run([&](AccountTransaction& transaction) -> Outcome {
        if (!transaction.LockAccount(userId))
            return Failure{Status::NotSignedIn, "account " + std::to_string(userId) + " does not exist"};
        for (const auto& report : reports) transaction.SaveAchievement(userId, report.id, report.progress);
        return Envelope::Success();
    });
}

Outcome GameCenterCalls::LoadLeaderboard(const nlohmann::json& request) {
    FieldReader fields(request);
    const std::string board = fields.Id("leaderboardID", Need::Required);
    const auto session = SessionAccount(fields);
    if (const auto* failure = std::get_if<Failure>(&session)) return *failure;
    const int64_t userId = std::get<int64_t>(session);
    nlohmann::ordered_json top = nlohmann::ordered_json::array();
    for (const auto& entry : storage_.LoadLeaderboard(board, kTopCount))
        top.push_back(EntryJson(entry, userId));
    // Looked up separately because a player ranked below the first ten is not in top. Without an
    // entry, "me" is sent as null.
    const auto mine = storage_.LoadLeaderboardEntry(board, userId);
    return Envelope::Success({{"leaderboard",
                               {{"id", board},
                                {"top", top},
                                {"me", mine ? EntryJson(*mine, userId) : nlohmann::ordered_json()}}}});
}

Outcome GameCenterCalls::LoadAchievements(const nlohmann::json& request) {
    FieldReader fields(request);
    const auto session = SessionAccount(fields);
    if (const auto* failure = std::get_if<Failure>(&session)) return *failure;
    // Starts as an array so that an account without achievements gets [] and not null.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& a : storage_.LoadAchievements(std::get<int64_t>(session)))
        list.push_back({{"id", a.id}, {"progress", a.progress}, {"updatedAt", a.updatedAt}});
    // The double braces make an object with one key; a single pair would become a two-element
    // array.
    return Envelope::Success({{"achievements", list}});
}

}  // namespace pomerel::server

#pragma once

#include <nlohmann/json.hpp>

#include <variant>

#include "core/CommitQueue.h"
#include "core/Credentials.h"
#include "core/Reply.h"
#include "core/Storage.h"

namespace pomerel::server {

class FieldReader;

// The game services of signed-in players: leaderboard scores and achievement progress, kept per
// account ("/GameCenter/report_score", "/GameCenter/report_achievements"), and what the game's
// leaderboard and achievement panels show ("/GameCenter/load_leaderboard",
// "/GameCenter/load_achievements").  Each needs the session and the "userID" it belongs to, as the
// account calls do.  A score and a progress only ever rise: a lower report changes nothing.
class GameCenterCalls {
public:
    static constexpr int64_t kTopCount = 10;
    static constexpr size_t kMaxAchievements = 64;

    GameCenterCalls(Storage& storage, const Credentials& credentials)
        : storage_(storage), credentials_(credentials), queue_(storage) {}

    Outcome ReportScore(const nlohmann::json& request);
    Outcome ReportAchievements(const nlohmann::json& request);
    Outcome LoadLeaderboard(const nlohmann::json& request);
    Outcome LoadAchievements(const nlohmann::json& request);

private:
    std::variant<int64_t, Failure> SessionAccount(FieldReader& fields);

    Storage& storage_;
    const Credentials& credentials_;
    CommitQueue queue_;
};

}  // namespace pomerel::server

/*
 * Signs the player in to the game server's score service, reports levels and achievements, and
 * loads what the panels list. Being signed in is read from SyncManager at each call and not stored
 * here, so a logout takes effect at once. The one thing remembered across runs is the failure mark
 * in the settings: a failed automatic login sets it, and a successful login from a panel button
 * clears it. Requests with session fields all leave through one posting helper.
 */
#include "net/GameCenterManager.h"

#include "config/BuildSettings.h"
#include "data/SettingKeys.h"
#include "foundation/Log.h"
#include "foundation/SettingsStore.h"
#include "net/KelWWW.h"
#include "net/ServerEnvelope.h"
#include "net/SyncManager.h"
#include "platform/SocialLogin.h"

namespace pomerel {

namespace {

// Built afresh for each request, so it carries the token of that moment. Without a user packet the
// user id goes out as 0.
ServerEnvelope::Params SessionFields() {
    const auto& sync = SyncManager::Instance();
    ServerEnvelope::Params params;
    params["sessionToken"] = sync.SessionToken();
    params["userID"] = sync.userPacket ? sync.userPacket->userID : 0;
    params["appVersion"] = sync.client.appVersion;
    return params;
}

// The entry must be a JSON object, which callers check first, because value() throws on anything
// else. A missing key takes the default, and the default's type sets the result's type: 0LL keeps
// a score above the int range whole.
GameCenterManager::LeaderboardLine LineOf(const nlohmann::json& entry) {
    GameCenterManager::LeaderboardLine line;
    line.rank = entry.value("rank", 0);
    line.name = entry.value("name", "");
    line.score = entry.value("score", 0LL);
    line.isMe = entry.value("isMe", false);
    return line;
}

}  // namespace

// Start-up: the automatic sign-in, unless the last one failed (then only the panels' buttons try).
// A player who has not logged in yet is not asked here: being signed in is being logged in.
GameCenterManager::GameCenterManager() {
    SyncManager::Instance();  // older than this manager, so it outlives it
    auto& store = SettingsStore::Current();
    if (store.GetInt(SettingKeys::GAME_CENTER_FAIL, 0) != 0) return;
    if (IsAuthenticated() || !SocialLogin::Current().IsLoggedIn()) return;
    // The callback touches only the settings, not this manager, which is still being constructed
    // if the answer comes at once.
    SyncManager::Instance().Login(
        [](bool ok) { SettingsStore::Current().SetInt(SettingKeys::GAME_CENTER_FAIL, ok ? 0 : 1); });
}

std::function<void(GameCenterManager::Panel)>& GameCenterManager::PanelOpener() {
    static std::function<void(Panel)> opener;
    return opener;
}

bool GameCenterManager::IsAuthenticated() const {
    const auto& sync = SyncManager::Instance();
    return sync.IsLoggedIn() && !sync.SessionToken().empty();
}

void GameCenterManager::ShowLeaderBoard() {
    Show(Panel::Leaderboard);
}

void GameCenterManager::ShowAchievement() {
    Show(Panel::Achievements);
}

void GameCenterManager::Show(Panel panel) {
    // The opener is looked up when the panel opens, so one set while the login is still running is
    // used.
    auto open = [panel] {
        if (PanelOpener()) PanelOpener()(panel);
    };
    if (IsAuthenticated()) {
        open();
        return;
    }
    Log::Error("Social not authenticated");
    SyncManager::Instance().Login([panel, open](bool ok) {
        // A successful login is not enough by itself: the session token must be there too, or the
        // panel's requests would go out without one.
        if (!ok || !GameCenterManager::Instance().IsAuthenticated()) {
            Log::Error("Failed to authenticate");
            return;
        }
        // Clearing the mark lets the next start sign in automatically again. A failed attempt from
        // a button leaves the mark as it was.
        SettingsStore::Current().SetInt(SettingKeys::GAME_CENTER_FAIL, 0);
        if (panel == Panel::Leaderboard) Log::Error("Authenticated, checking achievements");
        open();
    });
}

std::vector<int> GameCenterManager::AchievementLevels(int level) {
    std::vector<int> levels;
    // Level 250 gives 100 and 200, level 99 gives an empty list, and level 5000 stops at 2000
    // because of the count.
    for (int k = 1; k <= kAchievementCount && level >= kAchievementStep * k; ++k)
        levels.push_back(kAchievementStep * k);
    return levels;
}

void GameCenterManager::ReportLeaderboardLevel(int level) {
    const std::string& board = BuildSettings::Instance().LEADER_BOARD_LEVEL;
    if (!IsAuthenticated() || board.empty()) return;
    auto params = SessionFields();
    params["leaderboardID"] = board;
    params["score"] = level;
    Post("/GameCenter/report_score", params, nullptr);
}

void GameCenterManager::ReportLevelAchievement(int level) {
    if (!IsAuthenticated()) return;
    auto list = nlohmann::ordered_json::array();
    // Every level reached so far is sent again, not just the newest, so a report that got lost is
    // made up for by the next one.
    for (int at : AchievementLevels(level)) {
        const std::string& id = BuildSettings::Instance().AchievementLevel(at);
        if (!id.empty()) list.push_back({{"id", id}, {"progress", 100}});
    }
    if (list.empty()) return;
    auto params = SessionFields();
    params["achievements"] = list;
    Post("/GameCenter/report_achievements", params, nullptr);
}

void GameCenterManager::LoadLeaderboard(std::function<void(bool, const Leaderboard&)> done) {
    auto params = SessionFields();
    params["leaderboardID"] = BuildSettings::Instance().LEADER_BOARD_LEVEL;
    Post("/GameCenter/load_leaderboard", params, [done](const auto& text) {
        const auto answer = ServerEnvelope::Read(text);
        Leaderboard board;
        const auto& body = answer.body;
        // The order of the checks matters: indexing a const JSON object with a key it lacks is
        // undefined, so contains() has to come first.
        const bool ok = answer.ok && body.contains("leaderboard") && body["leaderboard"].is_object();
        if (ok) {
            const auto& found = body["leaderboard"];
            if (found.contains("top") && found["top"].is_array())
                for (const auto& entry : found["top"])
                    if (entry.is_object()) board.top.push_back(LineOf(entry));
            if (found.contains("me") && found["me"].is_object()) board.me = LineOf(found["me"]);
        }
        // Also runs on failure, with an empty board, so the caller always gets an answer. A
        // missing or malformed "top" still counts as success and merely leaves the list empty.
        if (done) done(ok, board);
    });
}

void GameCenterManager::LoadAchievements(std::function<void(bool, const std::vector<Achievement>&)> done) {
    Post("/GameCenter/load_achievements", SessionFields(), [done](const auto& text) {
        const auto answer = ServerEnvelope::Read(text);
        const bool ok =
            answer.ok && answer.body.contains("achievements") && answer.body["achievements"].is_array();
        std::vector<Achievement> list;
        for (int k = 1; k <= kAchievementCount; ++k) {
            // Each level starts at progress 0, so the panel receives all twenty in rising order
            // even when the request failed or the server left some out.
            Achievement achievement{kAchievementStep * k, 0};
            const std::string& id = BuildSettings::Instance().AchievementLevel(achievement.level);
            // An entry without an id reads as "", which would match a level that has no id
            // configured; the test for an empty id prevents that. If an id appears twice, the last
            // entry wins.
            if (ok)
                for (const auto& entry : answer.body["achievements"])
                    if (entry.is_object() && entry.value("id", "") == id && !id.empty())
                        achievement.progress = entry.value("progress", 0);
            list.push_back(achievement);
        }
        if (done) done(ok, list);
    });
}

// With no network the callback runs before this returns, so callers must be ready for their answer
// inside the call itself. The path has to start with a slash, since the server address ends
// without one.
void GameCenterManager::Post(const char* path, const nlohmann::ordered_json& params,
                             std::function<void(const std::optional<std::string>&)> done) {
    const auto& sync = SyncManager::Instance();
    KelWWW::Instance().POST(
        sync.client.serverUrl + path, ServerEnvelope::Form(params),
        [done](const std::optional<std::string>& text) {
            if (done) done(text);
        },
        sync.requestTimeout);
}

}  // namespace pomerel

#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/KelSingleton.h"

namespace pomerel {

// The player's leaderboard place (the highest level unlocked) and the twenty level achievements
// (levels 100, 200, … 2000).  This build's game service is the game server: a player is signed in
// to it while logged in to the server, and the scores and achievements are kept with the account.
// Its screens are panels of the game's own, which the screens put up through `PanelOpener()`.
class GameCenterManager : public KelSingleton<GameCenterManager> {
public:
    enum class Panel { Leaderboard, Achievements };

    struct LeaderboardLine {
        int rank = 0;
        std::string name;
        long long score = 0;
        bool isMe = false;
    };
    struct Leaderboard {
        std::vector<LeaderboardLine> top;   // best first, at most ten
        std::optional<LeaderboardLine> me;  // the player's own line, when the player has a score
    };
    struct Achievement {
        int level = 0;     // 100, 200, … 2000
        int progress = 0;  // percent
    };

    static constexpr int kAchievementStep = 100;
    static constexpr int kAchievementCount = 20;

    // Signed in to the game service: logged in, with a server session.
    bool IsAuthenticated() const;
    void ShowLeaderBoard();
    void ShowAchievement();
    // After a win that raised the level: `level` is the next level to play.  Skipped unless signed in.
    void ReportLeaderboardLevel(int level);
    void ReportLevelAchievement(int level);
    // The achievement levels a report at `level` completes: 100·k for every k with 100·k ≤ level.
    static std::vector<int> AchievementLevels(int level);

    // What the panels list; done(false, …) when the server could not be asked.
    void LoadLeaderboard(std::function<void(bool, const Leaderboard&)> done);
    void LoadAchievements(std::function<void(bool, const std::vector<Achievement>&)> done);

    // Opens the game's panel on screen (set by the screens; nothing opens while it is empty).
    static std::function<void(Panel)>& PanelOpener();

private:
    friend class KelSingleton<GameCenterManager>;
    GameCenterManager();

    void Show(Panel panel);
    void Post(const char* path, const nlohmann::ordered_json& params,
              std::function<void(const std::optional<std::string>&)> done);
};

}  // namespace pomerel

#pragma once

namespace pomerel::server {

// Read-only statements both engines run as they are.  Parameters are written $1, $2 …: PostgreSQL
// numbers them so, and SQLite numbers named parameters by their first appearance, which is in
// that order in every text here.
struct StorageQueries {
    // Per level from $1 to $2: starts, plays, wins, moves used, boosters bought.  Plays, wins and
    // moves come from the play logs; starts and the boosters and action items spent from the events.
    static constexpr const char* kLevelFigures = R"(
        SELECT level, SUM(starts), SUM(plays), SUM(wins), SUM(moves), SUM(boosters) FROM (
            SELECT stage AS level, 0 AS starts, 1 AS plays, is_win AS wins, moved AS moves, 0 AS boosters
            FROM play_logs WHERE stage BETWEEN $1 AND $2
            UNION ALL
            SELECT level, CASE WHEN name = 'level_start' THEN 1 ELSE 0 END, 0, 0, 0,
                   CASE WHEN name = 'spend_virtual_currency' AND item IN ('Hammer', 'Horizontal', 'Vertical',
                       'Shuffle', 'BoostRocket', 'BoostBomb', 'BoostRainbow') THEN value ELSE 0 END
            FROM analytics_events WHERE kind = 'event' AND level BETWEEN $1 AND $2) AS plays
        GROUP BY level ORDER BY level)";

    // Rank (1 + the scores above), account, name and score; the earlier of equal scores first.
    static constexpr const char* kLeaderboardTop = R"(
        SELECT 1 + (SELECT COUNT(*) FROM game_scores AS b
                    WHERE b.leaderboard_id = s.leaderboard_id AND b.score > s.score),
               s.user_id, a.name, s.score
        FROM game_scores AS s JOIN accounts AS a ON a.user_id = s.user_id
        WHERE s.leaderboard_id = $1 ORDER BY s.score DESC, s.updated_at, s.user_id LIMIT $2)";

    static constexpr const char* kLeaderboardEntry = R"(
        SELECT 1 + (SELECT COUNT(*) FROM game_scores AS b
                    WHERE b.leaderboard_id = s.leaderboard_id AND b.score > s.score),
               s.user_id, a.name, s.score
        FROM game_scores AS s JOIN accounts AS a ON a.user_id = s.user_id
        WHERE s.leaderboard_id = $1 AND s.user_id = $2)";

    static constexpr const char* kAchievements =
        "SELECT achievement_id, progress, updated_at FROM game_achievements WHERE user_id = $1 "
        "ORDER BY achievement_id";
};

}  // namespace pomerel::server

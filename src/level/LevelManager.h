#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "foundation/Define.h"
#include "foundation/Enums.h"
#include "foundation/KelSingleton.h"
#include "level/LevelDownload.h"
#include "level/LevelModel.h"

namespace pomerel {

// Knows which level is played, supplies its record with fresh star thresholds, counts the moves and
// item uses of the play, and draws the random colours and pieces the board needs.
class LevelManager : public KelSingleton<LevelManager> {
public:
    // The record last returned by GetLevelData; the editor's test play also puts its record here.
    std::optional<LevelModel> levelData;
    // The record open in the level editor.
    std::optional<LevelModel> editorLevelData;

    ::pomerel::GameState GameState = ::pomerel::GameState::None;
    int32_t CurrentLevel = 0;
    int32_t ExtraMove = 0;
    int32_t UserMoved = 0;
    int32_t UsedBoostRocket = 0;
    int32_t UsedBoostBomb = 0;
    int32_t UsedBoostRainbow = 0;
    int32_t UsedActionHammer = 0;
    int32_t UsedActionRocketH = 0;
    int32_t UsedActionRocketV = 0;
    int32_t UsedActionShuffle = 0;
    // Boosters chosen for the next play.
    std::vector<UserItemType> SelectedBoostItems;

    // The level's record, or nullptr when the level has neither a remote record nor a readable
    // resource.  In order: the cached record when its id is `level` (returned unchanged), a remote
    // replacement level (STAGES), the resource "Levels/level_{level}" with a remote move limit
    // (STAGE_MOVES).  The pointer stays valid until another level is requested or SetLevelData.
    LevelModel* GetLevelData(int32_t level);
    // Makes `data` the cached record (the editor's test play).
    void SetLevelData(std::optional<LevelModel> data);

    LevelModel* CurrentLevelData() { return GetLevelData(CurrentLevel); }
    // ExtraMove + the level's moves - UserMoved.
    int32_t MoveLeft();

    // Zeroes the move and item counters of a play and marks the level Playing (the board calls this
    // when it is built).
    void ResetPlayCounters();

    // What the top of `column` produces next, drawn from the cached record's ratio entry of that
    // column; NoBlock when nothing may be produced (or there is no such column).
    LevelModel::GeneratableBlockType RandomBlock(int column);
    // One of the cached record's usable colours, uniformly.  A level without any gets colour 1 and
    // an error in the log.
    int RandomColor();
    // The cached record's usable colours, ascending; empty without a record.
    std::vector<int> UsableColors() const;

    // Development download (for developers refreshing the shipped level files; no screen calls it).
    // Asks the server's editor store for the level list, writes it as `levelsFolder`/list.txt with
    // levels 1 to 1000 and no gaps, then requests levels 1 to `lastLevel`, one every 0.2 s of the main
    // timeline, writing each good one as level_N.txt.  Needs an administrator's session.
    void FetchServerLevels(const std::filesystem::path& levelsFolder, LevelDownloadView view = {},
                           int lastLevel = Define::LEVEL_MAX);

    // The level list of the level map ("Levels/list"); nothing when it cannot be read.
    static std::optional<std::vector<LevelListModel>> LoadLevelList();

    // Star thresholds of a record: one, two and three stars (see LevelManager.cpp for the rule).
    static std::vector<int32_t> ComputeScores(const LevelModel& level);
    // Replaces the record's scores with ComputeScores.
    static void ApplyScores(LevelModel& level) { level.scores = ComputeScores(level); }

    // Pure draws over a record, used by the members above and by tools.
    static LevelModel::GeneratableBlockType RandomBlock(const LevelModel& level, int column);
    static int RandomColor(const LevelModel& level);

private:
    friend class KelSingleton<LevelManager>;
    LevelManager() = default;
};

}  // namespace pomerel

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Define.h"
#include "foundation/Enums.h"
#include "foundation/KelSingleton.h"
#include "level/LevelModel.h"

namespace pomerel {

class Random;

// Knows which level is played and supplies its record with fresh star thresholds; holds the boosters
// chosen for the next play; draws random colours and pieces from a level's columns.  The state of a
// play itself (moves, item uses, goals, score) is the board's Attempt.
class LevelManager : public KelSingleton<LevelManager> {
public:
    // The record last returned by GetLevelData; the editor's test play also puts its record here.
    std::optional<LevelModel> levelData;
    // MD5 of the level text the cached record was read from (the remote text or the resource); empty
    // for a record put there by SetLevelData.  A replay names the level it was played on by it.
    std::string levelDataMd5;
    // The record open in the level editor.
    std::optional<LevelModel> editorLevelData;

    int32_t CurrentLevel = 0;
    // Boosters chosen for the next play (the level screen gives them to the attempt it starts).
    std::vector<UserItemType> SelectedBoostItems;
    // How many of the last SelectedBoostItems the retry's video won: placed like the others, but
    // they cost no stored piece.
    int32_t FreeBoosts = 0;
    // Extra moves won on the start popup for the next play (the level screen adds them to the
    // attempt it starts, then clears this).
    int32_t ExtraMove = 0;

    // The level's record, or nullptr when the level has neither a remote record nor a readable
    // resource.  In order: the cached record when its id is `level` (returned unchanged), a remote
    // replacement level (STAGES), the resource "Levels/level_{level}" with a remote move limit
    // (STAGE_MOVES).  The pointer stays valid until another level is requested or SetLevelData.
    LevelModel* GetLevelData(int32_t level);
    // Makes `data` the cached record (the editor's test play).
    void SetLevelData(std::optional<LevelModel> data);

    LevelModel* CurrentLevelData() { return GetLevelData(CurrentLevel); }

    // What the top of `column` produces next, drawn from the cached record's ratio entry of that
    // column; NoBlock when nothing may be produced (or there is no such column).
    LevelModel::GeneratableBlockType RandomBlock(int column);
    // One of the cached record's usable colours, uniformly.  A level without any gets colour 1 and
    // an error in the log.
    int RandomColor();
    // The cached record's usable colours, ascending; empty without a record.
    std::vector<int> UsableColors() const;

    // The level list of the level map ("Levels/list"); nothing when it cannot be read.
    static std::optional<std::vector<LevelListModel>> LoadLevelList();

    // Star thresholds of a record: one, two and three stars (see LevelManager.cpp for the rule).
    static std::vector<int32_t> ComputeScores(const LevelModel& level);
    // Replaces the record's scores with ComputeScores.
    static void ApplyScores(LevelModel& level) { level.scores = ComputeScores(level); }

    // Pure draws over a record, used by the members above and by tools.
    static LevelModel::GeneratableBlockType RandomBlock(const LevelModel& level, int column, Random& random);
    // The kinds a column can make, in the record's order (NoBlock keeps the column's other pieces but
    // drops every plain colour); empty when it makes nothing.  A board reads them once and draws with
    // RandomKind, as RandomBlock does.
    static std::vector<LevelModel::GeneratableBlockType> ColumnKinds(const LevelModel& level, int column);
    static LevelModel::GeneratableBlockType RandomKind(const std::vector<LevelModel::GeneratableBlockType>& kinds,
                                                       Random& random);
    static int RandomColor(const LevelModel& level, Random& random);

private:
    friend class KelSingleton<LevelManager>;
    LevelManager() = default;
};

}  // namespace pomerel

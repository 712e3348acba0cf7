#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "editor/EditorObject.h"
#include "level/LevelModel.h"

namespace pomerel {

// The level being edited: a `LevelModel` that every edit writes straight into, and what the editor
// knows beside it — which cells form one multi-cell piece (its anchor is the bottom-left cell, the
// one tapped), the last group number handed out, and whether the goals need counting again.  A
// document is a value: the undo history keeps copies of it.
class EditorDocument {
public:
    using BlockLayerType = LevelModel::BlockLayerType;
    using CoverLayerType = LevelModel::CoverLayerType;

    // A new level as the editor makes one: 50 moves, all six colours in every column, no goals.
    explicit EditorDocument(int32_t levelId = 1);
    // A loaded level, its pieces found as the board finds them: the first cell met of a multi-cell
    // kind (bottom row first, left to right) anchors the footprint that starts there.  The level is
    // kept exactly as it came.
    static EditorDocument FromLevel(LevelModel level);

    const LevelModel& Level() const { return level_; }
    void SetLevelId(int32_t id) { level_.id = id; }
    void SetMove(int32_t move) { level_.move = move; }

    // One position of a press or a drag on cell (x, y), with the brush (none: the eraser and the
    // hole toggle).  An empty cell without a brush, or any hole, toggles between hole and normal; a
    // brush that meets its own layer erases it; otherwise the brush places.  Positions outside the
    // grid do nothing.
    void Paint(int x, int y, const EditorObject* brush);

    // Empties every cell, forgets the pieces and starts a new level numbered `levelId`.
    void Clear(int32_t levelId);

    // Counts the obstacle goals from the cells: the level's goals are replaced by what the board holds
    // (a carrot farm 9, a toy box its health, a grape box 4, any other goal piece or cover 1; a
    // multi-cell piece once; the sponge brings a bubble goal of 0).  Colour goals are dropped until
    // they are set again.
    void CountGoals();
    // Sets one goal as the goal fields do; a value of 0 stays in the goals.
    void SetGoal(LevelModel::MissionType mission, int32_t value) { level_.missions.SetValue(mission, value); }
    bool IsMissionEdited() const { return missionEdited_; }

    // Which of the six colours every column may produce.
    void SetColours(const std::array<bool, 6>& available);
    // Whether column `column` (0..8) may produce `kind` among its generated pieces.
    void SetColumnKind(int column, LevelModel::GeneratableBlockType kind, bool on);

    // "Invalid Level" for a level number of 0 or less, "No Mission" for a level without goals.
    std::optional<std::string> Problem() const;
    // The one-, two- and three-star scores the editor saves with the level.
    std::vector<int32_t> Scores() const;
    // The level as it is saved and test-played: its scores computed.
    LevelModel Finished() const;

    // The anchor cell (index x + 9 * y) of the piece cell `index` belongs to, or -1.
    int AnchorOf(int index) const { return anchor_[static_cast<size_t>(index)]; }
    // The cells of the piece that cell `index` belongs to, anchor first; just `index` when it is none.
    std::vector<int> PieceCells(int index) const;
    int32_t GroupId() const { return groupId_; }

    // Whether a block layer of this kind covers more than one cell, and its width and height.
    static bool IsGroupKind(BlockLayerType kind);
    static std::pair<int, int> Footprint(BlockLayerType kind);

    friend bool operator==(const EditorDocument&, const EditorDocument&) = default;

private:
    static constexpr int kCells = LevelModel::CellCount;

    LevelModel::CellModel& CellAt(int index) { return level_.cells[static_cast<size_t>(index)]; }
    bool HasContent(int index) const;
    void ClearCell(int index);  // the whole piece when the cell belongs to one
    void RemoveBlock(int index);
    void PlaceSingle(int index, const EditorObject& brush);
    void PlacePiece(int x, int y, const EditorObject& brush);

    LevelModel level_;
    std::array<int, kCells> anchor_{};
    int32_t groupId_ = 0;
    bool missionEdited_ = false;
};

}  // namespace pomerel

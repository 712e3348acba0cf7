#include "editor/EditorDocument.h"

#include <algorithm>
#include <set>

#include "foundation/Define.h"
#include "level/LevelManager.h"

namespace pomerel {

namespace {

using BlockLayerType = LevelModel::BlockLayerType;
using CoverLayerType = LevelModel::CoverLayerType;
using MissionType = LevelModel::MissionType;

constexpr int kWidth = Define::BOARD_X;
constexpr int kHeight = Define::BOARD_Y;

bool InGrid(int x, int y) { return x >= 0 && x < kWidth && y >= 0 && y < kHeight; }

// The footprint's cells in the order a placement visits them: the tapped cell, its right, upper and
// upper-right neighbours (rows count upwards).
std::vector<std::pair<int, int>> FootprintOrder(int width, int height) {
    std::vector<std::pair<int, int>> order;
    for (int dy = 0; dy < height; ++dy) {
        for (int dx = 0; dx < width; ++dx) order.emplace_back(dx, dy);
    }
    return order;
}

bool CoverHasHealth(CoverLayerType cover) {
    return cover == CoverLayerType::MetalJail || cover == CoverLayerType::Vine;
}

// Kinds that carry their colour or their health on the cell.
bool TakesColor(BlockLayerType kind) {
    switch (kind) {
        case BlockLayerType::Rainbow:
        case BlockLayerType::BoxColored:
        case BlockLayerType::BalloonColored:
        case BlockLayerType::GrapeBox:
        case BlockLayerType::Block:
            return true;
        default:
            return false;
    }
}

// What one goal piece counts towards its goal when the editor counts the board.
int32_t GoalShare(MissionType mission, const LevelModel::CellModel& cell) {
    switch (mission) {
        case MissionType::Carrot:
            return 9;  // a carrot farm yields nine carrots
        case MissionType::ToyBox:
            return cell.Health();
        case MissionType::GrapeBox:
            return 4;
        default:
            return 1;
    }
}

}  // namespace

EditorDocument::EditorDocument(int32_t levelId) : level_(LevelModel::NewLevel(levelId)) { anchor_.fill(-1); }

EditorDocument EditorDocument::FromLevel(LevelModel level) {
    EditorDocument document;
    document.level_ = std::move(level);
    // A text with fewer cells than the board gets the rest as fresh cells, so every square can be edited.
    const auto fresh = LevelModel::NewLevel(document.level_.id);
    for (size_t i = document.level_.cells.size(); i < static_cast<size_t>(kCells); ++i) {
        document.level_.cells.push_back(fresh.cells[i]);
    }
    document.level_.cells.resize(kCells);
    for (int index = 0; index < kCells; ++index) {
        const auto& cell = document.level_.cells[static_cast<size_t>(index)];
        if (!IsGroupKind(cell.blockLayer) || document.anchor_[static_cast<size_t>(index)] != -1) continue;
        document.groupId_ = std::max(document.groupId_, cell.Group());
        const auto [width, height] = Footprint(cell.blockLayer);
        const int x = index % kWidth;
        const int y = index / kWidth;
        for (const auto& [dx, dy] : FootprintOrder(width, height)) {
            if (!InGrid(x + dx, y + dy)) continue;
            auto& owner = document.anchor_[static_cast<size_t>(x + dx + kWidth * (y + dy))];
            if (owner == -1) owner = index;
        }
    }
    return document;
}

bool EditorDocument::IsGroupKind(BlockLayerType kind) {
    switch (kind) {
        case BlockLayerType::CarrotFarm:
        case BlockLayerType::Tractor:
        case BlockLayerType::BunnyDollL:
        case BlockLayerType::ToyBox:
        case BlockLayerType::TreeL:
        case BlockLayerType::Hen:
        case BlockLayerType::BlockBasket:
            return true;
        default:
            return false;
    }
}

std::pair<int, int> EditorDocument::Footprint(BlockLayerType kind) {
    if (kind == BlockLayerType::Tractor) return {2, 1};
    return IsGroupKind(kind) ? std::pair{2, 2} : std::pair{1, 1};
}

std::vector<int> EditorDocument::PieceCells(int index) const {
    const int anchor = AnchorOf(index);
    if (anchor < 0) return {index};
    std::vector<int> cells{anchor};
    for (int other = 0; other < kCells; ++other) {
        if (other != anchor && anchor_[static_cast<size_t>(other)] == anchor) cells.push_back(other);
    }
    return cells;
}

// A cell of a multi-cell piece has content wherever it lies in the piece: erasing or painting one of
// its cells takes the whole piece, so a piece is never left with a hole or a stranger inside it.
bool EditorDocument::HasContent(int index) const {
    const auto& cell = level_.cells[static_cast<size_t>(index)];
    return cell.blockLayer != BlockLayerType::None || cell.coverLayer != CoverLayerType::None ||
           AnchorOf(index) != -1;
}

void EditorDocument::ClearCell(int index) {
    for (int cell : PieceCells(index)) {
        CellAt(cell).ClearBlockLayer();
        CellAt(cell).ClearCoverLayer();
        anchor_[static_cast<size_t>(cell)] = -1;
    }
}

void EditorDocument::RemoveBlock(int index) {
    for (int cell : PieceCells(index)) {
        auto& model = CellAt(cell);
        const auto cover = model.coverLayer;
        const int32_t coverHealth = model.Health();
        model.ClearBlockLayer();
        if (CoverHasHealth(cover)) model.SetHealth(coverHealth);
        anchor_[static_cast<size_t>(cell)] = -1;
    }
}

void EditorDocument::PlaceSingle(int index, const EditorObject& brush) {
    auto& cell = CellAt(index);
    const auto cover = cell.coverLayer;
    const int32_t coverHealth = cell.Health();
    cell.ClearBlockLayer();
    cell.blockLayer = brush.blockObstacleType;
    if (TakesColor(brush.blockObstacleType)) cell.SetColor(brush.color);
    if (brush.blockObstacleType == BlockLayerType::Box) {
        cell.SetHealth(brush.health);
    } else if (CoverHasHealth(cover)) {
        // The cover's layers share the cell's "Health"; a block without health of its own keeps them.
        cell.SetHealth(coverHealth);
    }
}

void EditorDocument::PlacePiece(int x, int y, const EditorObject& brush) {
    const auto [width, height] = Footprint(brush.blockObstacleType);
    std::vector<int> footprint;
    for (const auto& [dx, dy] : FootprintOrder(width, height)) {
        // A piece that does not fit stops at the edge; the cells it has already taken stay emptied.
        if (!InGrid(x + dx, y + dy)) return;
        const int index = x + dx + kWidth * (y + dy);
        auto& cell = CellAt(index);
        cell.isHole = false;
        if (HasContent(index)) ClearCell(index);
        footprint.push_back(index);
    }
    ++groupId_;
    const int anchor = footprint.front();
    for (int index : footprint) {
        auto& cell = CellAt(index);
        cell.blockLayer = brush.blockObstacleType;
        cell.SetGroup(groupId_);
        anchor_[static_cast<size_t>(index)] = anchor;
    }
    auto& master = CellAt(anchor);
    const auto kind = brush.blockObstacleType;
    if (kind == BlockLayerType::ToyBox || kind == BlockLayerType::Tractor || kind == BlockLayerType::BlockBasket) {
        master.SetColor(brush.color);
        master.SetHealth(brush.health);
    }
}

void EditorDocument::Paint(int x, int y, const EditorObject* brush) {
    if (!InGrid(x, y)) return;
    const int index = x + kWidth * y;
    missionEdited_ = true;
    auto& cell = CellAt(index);
    if (brush == nullptr || cell.isHole) {
        if (HasContent(index)) {
            ClearCell(index);
        } else {
            cell.isHole = !cell.isHole;
        }
        return;
    }
    if (brush->PlacesBlock() && (cell.blockLayer != BlockLayerType::None || AnchorOf(index) != -1)) {
        RemoveBlock(index);  // a second tap erases
        return;
    }
    if (brush->PlacesCover() && cell.coverLayer != CoverLayerType::None) {
        cell.ClearCoverLayer();
        return;
    }
    if (brush->PlacesBlock()) {
        if (IsGroupKind(brush->blockObstacleType)) {
            PlacePiece(x, y, *brush);
        } else {
            PlaceSingle(index, *brush);
        }
    }
    if (brush->PlacesCover() && AnchorOf(index) == -1) {
        cell.coverLayer = brush->coverObstacleType;
        if (CoverHasHealth(brush->coverObstacleType)) cell.SetHealth(brush->health);
    }
}

void EditorDocument::Clear(int32_t levelId) {
    level_ = LevelModel::NewLevel(levelId);
    anchor_.fill(-1);
    groupId_ = 0;
    missionEdited_ = false;
}

void EditorDocument::CountGoals() {
    LevelModel::Mission counted;
    std::set<int32_t> piecesMet;
    for (int index = 0; index < kCells; ++index) {
        const auto& cell = level_.cells[static_cast<size_t>(index)];
        const auto mission = cell.BlockLayerMission();
        if (mission != MissionType::None) {
            const bool piece = IsGroupKind(cell.blockLayer);
            // A piece counts once, on the first of its cells met (its anchor, bottom left).
            const int32_t pieceKey = AnchorOf(index) >= 0 ? AnchorOf(index) : cell.Group();
            if (!piece || piecesMet.insert(pieceKey).second) {
                counted.SetValue(mission, counted.GetValue(mission) + GoalShare(mission, cell));
                if (mission == MissionType::Sponge && !counted.HasMission(MissionType::Bubble)) {
                    counted.SetValue(MissionType::Bubble, 0);
                }
            }
        }
        const auto coverMission = cell.CoverLayerMission();
        if (coverMission != MissionType::None) {
            counted.SetValue(coverMission, counted.GetValue(coverMission) + 1);
        }
    }
    level_.missions = counted;
    missionEdited_ = false;
}

void EditorDocument::SetColours(const std::array<bool, 6>& available) {
    for (auto& column : level_.blockRatio) {
        for (int colour = 0; colour < 6; ++colour) {
            const auto kind = static_cast<LevelModel::GeneratableBlockType>(colour);
            column.SetValue(kind, available[static_cast<size_t>(colour)] ? 100 : 0);
        }
    }
}

void EditorDocument::SetColumnKind(int column, LevelModel::GeneratableBlockType kind, bool on) {
    if (column < 0 || column >= static_cast<int>(level_.blockRatio.size())) return;
    level_.blockRatio[static_cast<size_t>(column)].SetValue(kind, on ? 100 : 0);
}

std::optional<std::string> EditorDocument::Problem() const {
    if (level_.id <= 0) return std::string("Invalid Level");
    if (level_.missions.Empty()) return std::string("No Mission");
    return std::nullopt;
}

// The level manager's sum, but a large tree adds its share once, on its anchor, where the level
// manager counts every cell it covers when it recomputes a shipped level's scores.
std::vector<int32_t> EditorDocument::Scores() const {
    LevelModel counted = level_;
    for (int index = 0; index < kCells; ++index) {
        auto& cell = counted.cells[static_cast<size_t>(index)];
        if (cell.blockLayer == BlockLayerType::TreeL && AnchorOf(index) != index) cell.blockLayer = BlockLayerType::None;
    }
    return LevelManager::ComputeScores(counted);
}

LevelModel EditorDocument::Finished() const {
    LevelModel level = level_;
    level.scores = Scores();
    return level;
}

}  // namespace pomerel

// Building the board from the current level: cells, pieces, covers, boosters, and the start-of-level
// sequence that ends with the board accepting taps.
#include <algorithm>

#include "board/Board.h"
#include "device/KelMisc.h"
#include "foundation/EnumNames.h"
#include "foundation/Log.h"
#include "foundation/Random.h"
#include "level/LevelManager.h"
#include "obstacles/BlockObstacleImpl.h"
#include "obstacles/CoverObstacleImpl.h"
#include "obstacles/ObstacleFactory.h"

namespace pomerel {

namespace {

bool NeedsRandomColor(const LevelModel::CellModel& cell) {
    if (cell.isHole) return false;
    const BlockLayerType layer = cell.blockLayer;
    if (layer == BlockLayerType::None || !IsDefined(layer)) return true;
    return layer == BlockLayerType::Rainbow && cell.Color() <= 0;
}

}  // namespace

bool Board::Refuse(std::string reason) {
    Log::Error(reason);
    refusal = std::move(reason);
    return false;
}

bool Board::CheckLevel() {
    const std::string name = Log::Text("Level ", level.id, ": ");
    if (level.cells.size() != 81) {
        return Refuse(Log::Text(name, "the board needs 81 cells, the level has ", level.cells.size()));
    }
    const bool hasColors = !level.UsableColors().empty();
    for (int i = 0; i < 81; ++i) {
        const auto& cell = level.cells[i];
        const int x = i % 9, y = i / 9;
        if (cell.isHole) {
            // A piece placed on a hole would never be seen nor reached.
            if (ObstacleFactory::IsObstacleLayer(cell.blockLayer))
                return Refuse(Log::Text(name, "cell (", x, ",", y, ") is a hole but holds the ",
                                        NameOf(cell.blockLayer)));
            continue;
        }
        // A block or rainbow of a colour past 6 would count for the goal numbered like its colour,
        // which is an obstacle's (7 is the box).
        const bool colored =
            cell.blockLayer == BlockLayerType::Block || cell.blockLayer == BlockLayerType::Rainbow;
        if (colored && cell.Color() > 6) {
            return Refuse(Log::Text(name, "cell (", x, ",", y, ") has the colour ", cell.Color(),
                                    "; colours run from 1 to 6"));
        }
        if (!hasColors && NeedsRandomColor(cell)) {
            return Refuse(
                Log::Text(name, "cell (", x, ",", y, ") needs a random colour but the level allows none"));
        }
        const BlockLayerType layer = cell.blockLayer;
        // A larger piece: the cells of one group must form its footprint from the first of them.
        const Vector2Int size = ObstacleFactory::SizeOf(layer);
        if (!ObstacleFactory::IsObstacleLayer(layer) || (size.x == 1 && size.y == 1)) continue;
        bool isAnchor = true;
        for (int j = 0; j < i; ++j) {
            const auto& other = level.cells[j];
            if (!other.isHole && other.blockLayer == layer && other.Group() == cell.Group()) isAnchor = false;
        }
        if (!isAnchor) continue;
        int members = 0;
        for (const auto& other : level.cells) {
            if (!other.isHole && other.blockLayer == layer && other.Group() == cell.Group()) ++members;
        }
        bool fits = x + size.x <= 9 && y + size.y <= 9 && members == size.x * size.y;
        for (int dx = 0; fits && dx < size.x; ++dx) {
            for (int dy = 0; fits && dy < size.y; ++dy) {
                const auto& part = level.cells[(x + dx) + 9 * (y + dy)];
                fits = !part.isHole && part.blockLayer == layer && part.Group() == cell.Group();
            }
        }
        if (!fits) {
            return Refuse(Log::Text(name, "the ", NameOf(layer), " of group ", cell.Group(), " at (", x, ",",
                                    y, ") does not fit its ", size.x, " x ", size.y, " cells"));
        }
    }
    for (int i = 0; i < 81; ++i) {
        const auto& cell = level.cells[i];
        const int x = i % 9, y = i / 9;
        const BlockLayerType layer = cell.blockLayer;
        if (cell.isHole) continue;
        if (ObstacleFactory::IsObstacleLayer(layer) && !ObstacleFactory::HasBlockObstacle(layer)) {
            return Refuse(Log::Text(name, "cell (", x, ",", y, ") holds the obstacle ", NameOf(layer),
                                    ", which this board does not have"));
        }
        // A kind whose options the level must give in range (a tractor's colour and capacity), read
        // on the cell that makes the piece: the first of its group.
        bool makesPiece = ObstacleFactory::IsObstacleLayer(layer);
        for (int j = 0; makesPiece && j < i && ObstacleFactory::SizeOf(layer) != Vector2Int{1, 1}; ++j) {
            const auto& other = level.cells[j];
            if (!other.isHole && other.blockLayer == layer && other.Group() == cell.Group())
                makesPiece = false;
        }
        if (const std::string problem = makesPiece ? ObstacleFactory::Problem(layer, cell) : std::string();
            !problem.empty()) {
            return Refuse(Log::Text(name, "cell (", x, ",", y, "): ", problem));
        }
        if (cell.coverLayer != CoverLayerType::None && IsDefined(cell.coverLayer) &&
            !ObstacleFactory::HasCover(cell.coverLayer)) {
            return Refuse(Log::Text(name, "cell (", x, ",", y, ") has the cover ", NameOf(cell.coverLayer),
                                    ", which this board does not have"));
        }
    }
    for (size_t x = 0; x < level.blockRatio.size(); ++x) {
        for (const auto& [kind, value] : level.blockRatio[x]) {
            const BlockLayerType layer = ObstacleFactory::LayerOf(kind);
            if (layer != BlockLayerType::None) {
                // A generated piece takes only the colour its key gives: the kind must be content with it.
                int color = 0;
                ObstacleFactory::LayerOf(kind, &color);
                LevelModel::CellModel generated;
                generated.SetColor(color);
                if (const std::string problem = ObstacleFactory::Problem(layer, generated); !problem.empty())
                    return Refuse(Log::Text(name, "column ", x, " generates ", NameOf(kind), ": ", problem));
            }
            if (layer != BlockLayerType::None && !ObstacleFactory::HasBlockObstacle(layer)) {
                return Refuse(Log::Text(name, "column ", x, " generates ", NameOf(kind),
                                        ", which this board does not have"));
            }
        }
    }
    return true;
}

bool Board::StartGame() {
    if (!CheckLevel()) return false;

    isShowTimeSkip = false;
    attempt.Begin(level);
    for (int c = 1; c <= 6; ++c) colorGoals[c] = level.missions.HasMission(static_cast<MissionType>(c));

    BuildCells();

    std::vector<UserItemType> boosters = attempt.SelectedBoostItems;
    if (boosters.empty()) {
        OnMoveCountChanged.Raise(attempt.MoveLeft());
        SettleAtStart();
        const bool playable = StartOfLevelGroupCheck();
        MakeBlockGroups();
        // After the no-shuffle path the screen ends the level; the board takes no taps.
        if (playable) IsTouchable = true;
    } else {
        PlaceBoosters(std::move(boosters));
    }

    DrawBorder();
    OnGameBegin.Raise();
    return true;
}

bool Board::BuildCells() {
    cells.clear();
    cellBorders.clear();
    playableCells = 0;
    cells.reserve(81);
    cellBorders.reserve(81);
    Vector2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
    for (int i = 0; i < 81; ++i) {
        const auto& model = level.cells[i];
        const int x = i % 9, y = i / 9;
        cells.emplace_back(x, y);
        cellBorders.emplace_back(x, y);
        Cell& cell = cells.back();
        if (model.isHole) {
            cell.IsHole = true;
            continue;
        }
        ++playableCells;
        const Vector2 at = Item::CellPosition(x, y);
        low = {std::min(low.x, at.x), std::min(low.y, at.y)};
        high = {std::max(high.x, at.x), std::max(high.y, at.y)};
        PlaceBlockLayer(cell, model);
        PlaceCoverLayer(cell, model);
    }
    position = low.x <= high.x ? (low + high) * -0.5f : Vector2{};
    return true;
}

void Board::PlaceBlockLayer(Cell& cell, const LevelModel::CellModel& model) {
    const BlockLayerType layer = model.blockLayer;
    switch (layer) {
        case BlockLayerType::RocketH:
            PlaceBlock(NewBlock(ItemType::RocketH, 0), cell);
            return;
        case BlockLayerType::RocketV:
            PlaceBlock(NewBlock(ItemType::RocketV, 0), cell);
            return;
        case BlockLayerType::Bomb:
            PlaceBlock(NewBlock(ItemType::Bomb, 0), cell);
            return;
        case BlockLayerType::Rainbow: {
            const int color = model.Color() > 0 ? model.Color() : RandomColor();
            PlaceBlock(NewBlock(ItemType::Rainbow, color), cell);
            return;
        }
        case BlockLayerType::Block:
            if (model.Color() > 0) PlaceBlock(NewBlock(ItemType::None, model.Color()), cell);
            return;
        default:
            break;
    }
    // A cell that another piece's placement fills.
    if (ObstacleFactory::LeavesCellEmpty(layer)) return;
    if (!ObstacleFactory::IsObstacleLayer(layer)) {
        PlaceBlock(NewBlock(ItemType::None, RandomColor()), cell);
        return;
    }
    // A larger piece already made for this group: this cell refers to it.
    const Vector2Int size = ObstacleFactory::SizeOf(layer);
    if (size.x > 1 || size.y > 1) {
        for (auto* obstacle : blockObstacles) {
            if (obstacle->objectType == layer && obstacle->group == model.Group()) {
                cell.BlockObstacle = obstacle;
                return;
            }
        }
    }
    BlockObstacleImpl* obstacle = Adopt(ObstacleFactory::MakeBlockObstacle(layer, model));
    // Coloured kinds take the cell's colour once they have a picture, so that they show it.
    if (obstacle->TakesLevelColor()) obstacle->SetColor(model.Color());
    obstacle->IndexX = cell.IndexX;
    obstacle->IndexY = cell.IndexY;
    obstacle->group = model.Group();
    Vector2 at = Item::CellPosition(cell.IndexX, cell.IndexY);
    const Vector2Int footprint = obstacle->Size();
    if (footprint.x > 1) at.x += 68.0f * footprint.x - 102.0f;
    if (footprint.y > 1) at.y += 68.0f * footprint.y - 102.0f;
    obstacle->position = at;
    obstacle->View().Place(at);
    // A coloured kind shows its colour now that it has its picture.
    if (obstacle->IsColored()) obstacle->SetColor(obstacle->ColorIndex);
    blockObstacles.push_back(obstacle);
    cell.BlockObstacle = obstacle;
    CountMade(*obstacle);
    obstacle->Placed();
    if (obstacle->CollectsBlocks()) tractors.push_back(&cell);
}

void Board::PlaceCoverLayer(Cell& cell, const LevelModel::CellModel& model) {
    if (model.coverLayer == CoverLayerType::None) return;
    auto made = ObstacleFactory::MakeCover(model.coverLayer, model);
    if (!made) return;
    CoverObstacleImpl* cover = Adopt(std::move(made));
    const Vector2 at = Item::CellPosition(cell.IndexX, cell.IndexY) + cover->PlacementOffset();
    cover->position = at;
    cover->View().Place(at);
    cell.AddCover(cover);
    CountMade(*cover);
}

void Board::PlaceBoosters(std::vector<UserItemType> boosters) {
    std::vector<Cell*> targets;
    for (auto& cell : cells) {
        if (cell.Block && !cell.Block->IsItem() && !cell.Block->WillDestroy) targets.push_back(&cell);
    }
    KelMisc::Shuffle(targets, attempt.random);
    const int count = static_cast<int>(boosters.size());
    for (int k = 0; k < count; ++k) {
        const float d = 0.5f + 0.25f * k;
        ItemType kind = ItemType::RocketH;
        switch (boosters[k]) {
            case UserItemType::BoostRainbow:
                ++attempt.Used.BoostRainbow;
                kind = ItemType::Rainbow;
                break;
            case UserItemType::BoostBomb:
                ++attempt.Used.BoostBomb;
                kind = ItemType::Bomb;
                break;
            case UserItemType::BoostRocket: {
                const int r = attempt.random.Range(0, 100);
                ++attempt.Used.BoostRocket;
                kind = r < 50 ? ItemType::RocketH : ItemType::RocketV;
                break;
            }
            default:
                break;
        }
        // More boosters than ordinary blocks: the surplus has no cell and is not placed (it is still
        // spent, as the player chose it: the result lists every booster chosen).
        if (k < static_cast<int>(targets.size())) MakeAsItem(*targets[k], kind, d);
        presenter->PlaySound("TRAIL_EFFECT", d);
    }
    runner.Start(coStartLevel(0.5f + 0.25f * count));
}

Task Board::coStartLevel(float delay) {
    co_await Delay(delay);
    OnMoveCountChanged.Raise(attempt.MoveLeft());
    SettleAtStart();
    if (StartOfLevelGroupCheck()) IsTouchable = true;
}

void Board::SettleAtStart() {
    // The first falldown brings in new blocks too: a cell the level leaves empty (a block without a
    // colour) is filled by the refill, as after any move.
    Falldown(true);
    if (MakeBlocks()) Falldown(true);
}

bool Board::StartOfLevelGroupCheck() {
    // Recolouring two blocks makes a shuffle possible, so the loop ends within a few rounds; the bound
    // only guards boards with fewer than two free blocks.
    for (int round = 0; !MakeBlockGroups(); ++round) {
        if (ShuffleBlocks(false)) return true;
        if (blocks.size() < 2 || round >= 8) {
            NoShuffle();
            return false;
        }
        const int color = RandomColor();
        blocks[0]->SetColor(color);
        blocks[1]->SetColor(color);
        Log::Error("No Groups, change color");
    }
    return true;
}

void Board::MakeAsItem(Cell& cell, ItemType itemType, float delay) {
    Later(delay, [this, &cell, itemType] {
        int color = 0;
        switch (itemType) {
            case ItemType::RocketH:
            case ItemType::RocketV:
            case ItemType::Bomb:
                break;
            case ItemType::Rainbow:
                color = RandomColor();
                break;
            default:
                return;
        }
        // What stood there goes without counting for goals or score.
        if (cell.Block) {
            cell.Block->WillDestroy = true;
            cell.Block->View().Remove(0);
            RemoveBlock(cell.Block);
            cell.Block = nullptr;
        }
        if (cell.BlockObstacle) {
            BlockObstacleImpl* obstacle = cell.BlockObstacle;
            obstacle->removed = true;
            obstacle->View().Remove(0);
            DetachObstacle(obstacle);
        }
        PlaceBlock(NewBlock(itemType, color), cell);
    });
}

}  // namespace pomerel

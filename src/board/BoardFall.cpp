// Pieces falling into the gaps, and new pieces entering from the top.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <utility>

#include "board/Board.h"
#include "level/LevelManager.h"
#include "obstacles/BlockObstacleImpl.h"
#include "obstacles/ObstacleFactory.h"

namespace pomerel {

Cell* Board::GetLowerCell(Cell& origin) {
    Cell* lower = nullptr;
    for (int y = origin.IndexY - 1; y >= 0; --y) {
        Cell& cell = cells[origin.IndexX + 9 * y];
        if (cell.IsHole) continue;
        if (!cell.IsEmpty()) break;
        lower = &cell;
    }
    return lower;
}

Cell* Board::GetBottomCell(int x) {
    for (int y = 0; y < 9; ++y) {
        Cell& cell = cells[x + 9 * y];
        if (!cell.IsHole) return &cell;
    }
    return nullptr;
}

bool Board::IsFull() const {
    // On a board that has made no obstacle every piece is a block, and whatever takes a block off its
    // cell takes it out of `blocks` too: the list holds a block for every playable cell exactly when
    // no cell is empty.
    return pieces.empty() && blocks.size() == playableCells;
}

float Board::Falldown(bool animate) {
    // A full board has nothing to fall (the refill has just filled it): only the showing is left.
    if (!IsFull()) FallInColumns();
    const float longest = ShowFalls(animate);
    // Fall-down pieces, like every obstacle, are made for this board: without any there are none.
    for (int x = 0; x < 9 && !pieces.empty(); ++x) {
        Cell* bottom = GetBottomCell(x);
        if (bottom && bottom->HasBlockObstacle() && bottom->BlockObstacle->CollectedAtBottom() &&
            std::find(dolls.begin(), dolls.end(), bottom) == dolls.end()) {
            dolls.push_back(bottom);
        }
    }
    return longest;
}

void Board::FallInColumns() {
    // Each column from the bottom up, so every piece lands on what has already settled.  A piece
    // falls to the lowest empty cell of the run of empty cells (holes do not break it) right below
    // it, as GetLowerCell finds it; the column pass keeps that cell as it goes instead of searching
    // down from every piece.  A column no block has left since its last pass has no gap.
    const unsigned columns = ColumnsToLook(fallColumns);
    for (int x = 0; x < 9; ++x) {
        if (!(columns >> x & 1u)) continue;
        // Below the first empty cell nothing falls: a column without one is passed over.
        int first = 0;
        while (first < 9 && (cells[x + 9 * first].IsHole || !cells[x + 9 * first].IsEmpty())) ++first;
        int low = -1;  // the row of the lowest empty cell of the run below, -1 when there is none
        for (int y = first; y < 9; ++y) {
            Cell& cell = cells[x + 9 * y];
            if (cell.IsHole) continue;
            if (cell.IsEmpty()) {
                if (low < 0) low = y;
                continue;
            }
            if (low < 0 || cell.IsLocked()) {
                low = -1;
                continue;
            }
            Cell& to = cells[x + 9 * low];
            if (cell.Block) {
                SolidBlock* block = cell.Block;
                cell.Block = nullptr;
                to.Block = block;
                block->IndexY = to.IndexY;
                MarkMoved(*block);
            } else {
                BlockObstacleImpl* obstacle = cell.BlockObstacle;
                if (!obstacle->Falls()) {
                    low = -1;
                    continue;
                }
                cell.BlockObstacle = nullptr;
                to.BlockObstacle = obstacle;
                obstacle->IndexY = to.IndexY;
                MarkMoved(*obstacle);
                obstacle->FellDown();
                if (obstacle->CollectedAtBottom() && to.IndexY != 0) {
                    obstacle->AnimateFallDown(blockDownSpeed * 0.5f);
                }
            }
            // The run now starts at the first cell above the one just filled; everything between is
            // empty or a hole, and the cell left behind is empty unless something stayed on it.
            if (!cell.IsEmpty()) {
                low = -1;
                continue;
            }
            int next = low + 1;
            while (cells[x + 9 * next].IsHole) ++next;
            low = next;
        }
    }
}

float Board::ShowFalls(bool animate) {
    // Every moved piece falls from where it was drawn to its cell, in cell order; only the cells a
    // piece was flagged on are looked at, and the cells left flagged in the columns flagged again.
    CellSet look = std::exchange(movedCells, CellSet{});
    if (leftFlagged.Any()) {
        unsigned columns = 0;
        look.ForEach([&](int index) { columns |= 1u << (index % 9); });
        CellSet again;
        leftFlagged.ForEach([&](int index) {
            if (columns >> (index % 9) & 1u) again.Add(index);
        });
        look = look | again;
        leftFlagged = leftFlagged.Without(again);
    }
    float longest = 0;
    const double now = Clock().Now();
    look.ForEach([&](int index) {
        Cell& cell = cells[static_cast<size_t>(index)];
        Item* piece = nullptr;
        if (cell.Block && cell.Block->IsMoved) {
            piece = cell.Block;
        } else if (cell.HasBlockObstacle() && cell.BlockObstacle->IsMoved) {
            piece = cell.BlockObstacle;
        }
        if (!piece) return;
        piece->IsMoved = false;
        if (piece == cell.Block && cell.HasBlockObstacle() && cell.BlockObstacle->IsMoved)
            leftFlagged.Add(index);
        const Vector2 target = Item::CellPosition(cell.IndexX, cell.IndexY);
        // Nearly every fall is straight down: its length is its height, the very number the root of
        // the squares gives (checked for every float of board size), without the root.
        const Vector2 fall = target - piece->position;
        const float distance = fall.x == 0 ? std::fabs(fall.y) : fall.Length();
        float t = distance * blockDownSpeed;
        if (piece->position.y >= kSpawnHeight) t *= 0.7f;
        t = std::max(t, 0.2f);
        const float bump = std::clamp(t, 0.5f, 1.0f);
        longest = std::max(longest, t);
        piece->position = target;
        if (animate) {
            cell.fallUntil = now + t + 0.4;
            piece->View().MoveTo(target, t, PieceEase::Linear, 0);
            piece->View().Land(bump, t);
        } else {
            cell.fallUntil = -1;
            piece->View().Place(target);
        }
    });
    return longest;
}

bool Board::MakeBlocks() {
    if (IsFull()) return false;
    bool reachable = false;
    Cell* column[9];
    // A column no block has left since its last refill has its top filled.
    const unsigned columns = ColumnsToLook(refillColumns);
    for (int x = 0; x < 9; ++x) {
        if (!(columns >> x & 1u)) continue;
        int count = 0;
        for (int y = 8; y >= 0; --y) {
            Cell& cell = cells[x + 9 * y];
            if (cell.IsHole) continue;
            if (!cell.IsEmpty()) break;
            column[count++] = &cell;
        }
        if (count == 0) continue;
        reachable = true;
        // Lowest first: the lowest new piece waits 95.2 units above the spawn height, each next one
        // 95.2 higher.
        bool leftEmpty = false;
        for (int k = 1; k <= count; ++k) {
            Cell& cell = *column[count - k];
            const GeneratableBlockType kind = LevelManager::RandomKind(columnKinds[x], attempt.random);
            const Vector2 waiting{(x - 4) * Item::kCellSize, kSpawnHeight + k * 1.4f * Item::kCellSize};
            const int value = static_cast<int>(kind);
            if (kind == GeneratableBlockType::NoBlock) {
                leftEmpty = true;
                continue;
            }
            if (value <= static_cast<int>(GeneratableBlockType::Block6)) {
                SolidBlock* block = NewBlock(ItemType::None, value + 1);
                PlaceBlock(block, cell, waiting);
                MarkMoved(*block);
                continue;
            }
            // Generated obstacles (balloons, eggs, ...) come with their kinds; a column that names one
            // the board does not have produces nothing for it (the level check refuses such levels).
            int color = 0;
            const BlockLayerType layer = ObstacleFactory::LayerOf(kind, &color);
            LevelModel::CellModel model;
            auto made = ObstacleFactory::MakeBlockObstacle(layer, model);
            if (!made) {
                leftEmpty = true;
                continue;
            }
            BlockObstacleImpl* obstacle = Adopt(std::move(made));
            if (color > 0) obstacle->SetColor(color);
            obstacle->IndexX = cell.IndexX;
            obstacle->IndexY = cell.IndexY;
            obstacle->position = waiting;
            obstacle->View().Place(waiting);
            MarkMoved(*obstacle);
            blockObstacles.push_back(obstacle);
            cell.BlockObstacle = obstacle;
            CountMade(*obstacle);
        }
        // A cell left empty, maybe below the pieces drawn after it: the next falldown and refill
        // look at the column again.
        if (leftEmpty) {
            fallColumns |= 1u << x;
            refillColumns |= 1u << x;
        }
    }
    return reachable;
}

void Board::ArrangeSiblingIndex() {
    for (auto& cell : cells) {
        if (cell.Block) cell.Block->View().BringToFront();
        if (cell.BlockObstacle) cell.BlockObstacle->View().BringToFront();
    }
    presenter->ArrangeSiblingIndex();
}

}  // namespace pomerel

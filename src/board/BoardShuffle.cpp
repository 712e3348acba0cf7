// Rearranging the free ordinary blocks until a move exists.
#include <algorithm>
#include <array>

#include "board/Board.h"
#include "device/KelMisc.h"
#include "foundation/Log.h"
#include "obstacles/BlockObstacleImpl.h"

namespace pomerel {

namespace {

bool IsShufflable(const Cell& cell) {
    return !cell.IsHole && !cell.HasBlockObstacle() && !cell.IsLocked() && cell.Block &&
           !cell.Block->IsItem();
}

}  // namespace

bool Board::CanShuffle() {
    std::array<int, 7> perColor{};
    for (auto& cell : cells) {
        if (!IsShufflable(cell)) continue;
        const int c = cell.Block->ColorIndex;
        if (c >= 0 && c <= 6 && ++perColor[c] > 1) return true;
    }
    return false;
}

bool Board::ShuffleBlocks(bool animate) {
    if (!CanShuffle()) return false;
    runner.Start(coShuffleBlocks(animate));
    return true;
}

// Whether a move exists, found as grouping finds it but without touching hints or groups.
bool Board::FindMoveWithoutHints() {
    Grouping::Keys keys;
    ScanForGroups(keys);
    return Grouping::HasMove(keys);
}

Task Board::coShuffleBlocks(bool animate) {
    IsTouchable = false;
    isShuffling = true;

    std::vector<Cell*> places;
    std::vector<SolidBlock*> pieces;
    // A move can come out of a shuffle only when a free item exists or two shufflable cells touch
    // (any colour with two blocks can then be put on them).  Otherwise no attempt can succeed.
    bool possible = false;
    for (auto& cell : cells) {
        if (cell.Block && cell.Block->IsItem() && !cell.IsLocked()) possible = true;
        if (!IsShufflable(cell)) continue;
        for (Cell* next : GetAroundCells(cell)) possible = possible || IsShufflable(*next);
    }

    bool success = false;
    for (int tries = 1;; ++tries) {
        places.clear();
        pieces.clear();
        for (auto& cell : cells) {
            if (!IsShufflable(cell)) continue;
            places.push_back(&cell);
            pieces.push_back(cell.Block);
        }
        KelMisc::Shuffle(places, attempt.random);
        for (size_t k = 0; k < places.size(); ++k) {
            places[k]->Block = pieces[k];
            pieces[k]->IndexX = places[k]->IndexX;
            pieces[k]->IndexY = places[k]->IndexY;
            MarkMoved(*pieces[k]);
        }
        success = FindMoveWithoutHints();
        // The last allowed attempt puts two blocks of one colour side by side, so a board that can
        // be shuffled always is within the bound.
        if (!success && possible && tries == kShuffleAttemptLimit) success = ForceNeighbours();

        co_await Frame();
        Log::Error("Shuffle");
        if (success) break;
        if (!possible || tries >= kShuffleAttemptLimit) {
            // No arrangement gives a move: the board takes the no-shuffle path.
            for (auto* block : blocks) block->IsMoved = false;
            isShuffling = false;
            // The move that called for the shuffle may have won the level meanwhile (the end-of-move
            // checks go on while a shuffle runs): a won level is not ended as lost.
            if (attempt.GameState == ::pomerel::GameState::Win) co_return;
            NoShuffle();
            co_return;
        }
    }

    for (auto& cell : cells) {
        SolidBlock* block = cell.Block;
        if (!block || !block->IsMoved) continue;
        block->IsMoved = false;
        const Vector2 target = Item::CellPosition(cell.IndexX, cell.IndexY);
        block->position = target;
        if (animate) {
            block->View().MoveTo(target, 1.0, PieceEase::InBack, 0.3);
            presenter->PlaySound("A_HAMMER_FLY", 0.3 + 0.8);
        } else {
            block->View().Place(target);
        }
    }
    co_await Delay(0.4);
    ArrangeSiblingIndex();
    co_await Delay(1.0);
    MakeBlockGroups();
    isShuffling = false;
    IsTouchable = true;
}

bool Board::ForceNeighbours() {
    std::array<int, 7> perColor{};
    for (auto& cell : cells) {
        if (IsShufflable(cell)) ++perColor[std::clamp(cell.Block->ColorIndex, 0, 6)];
    }
    int color = -1;
    for (int c = 0; c <= 6 && color < 0; ++c) {
        if (perColor[c] > 1) color = c;
    }
    if (color < 0) return false;
    auto swapBlocks = [this](Cell& a, Cell& b) {
        std::swap(a.Block, b.Block);
        for (Cell* c : {&a, &b}) {
            c->Block->IndexX = c->IndexX;
            c->Block->IndexY = c->IndexY;
            MarkMoved(*c->Block);
        }
    };
    // A block of the colour somewhere else than `except`.
    auto findColor = [&](const Cell* except) -> Cell* {
        for (auto& cell : cells) {
            if (&cell != except && IsShufflable(cell) && cell.Block->ColorIndex == color) return &cell;
        }
        return nullptr;
    };
    for (auto& cell : cells) {
        if (!IsShufflable(cell)) continue;
        for (Cell* next : GetAroundCells(cell)) {
            if (!IsShufflable(*next)) continue;
            if (cell.Block->ColorIndex != color) swapBlocks(cell, *findColor(next));
            if (next->Block->ColorIndex != color) swapBlocks(*next, *findColor(&cell));
            return FindMoveWithoutHints();
        }
    }
    return false;
}

}  // namespace pomerel

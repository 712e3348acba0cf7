// A copy of a settled board to play forward: a hint, a bot's lookahead, the editor's undo.
#include <unordered_map>

#include "board/Board.h"
#include "obstacles/BlockObstacleImpl.h"
#include "obstacles/CoverObstacleImpl.h"

namespace pomerel {

bool Board::IsSettled() const {
    return IsTouchable && !isShuffling && !inShowTime && runner.RunningCount() == 0 && pendingTimers == 0;
}

std::unique_ptr<Board> Board::Fork(BoardPresenter* forkPresenter, Timeline* clock) const {
    if (!IsSettled()) return nullptr;
    Attempt copy = attempt;
    if (clock) {
        // The copy's inputs go on being timed from the same start, on its own clock.
        copy.startedAt = clock->Now() - attempt.Elapsed();
        copy.timeline = clock;
    }
    auto fork = std::make_unique<Board>(level, std::move(copy), forkPresenter);
    fork->CopyPiecesFrom(*this);
    return fork;
}

void Board::CopyPiecesFrom(const Board& other) {
    position = other.position;
    colorGoals = other.colorGoals;
    cellBorders = other.cellBorders;
    itemDuration = other.itemDuration;
    isShowTimeSkip = other.isShowTimeSkip;
    ActiveActionItem = other.ActiveActionItem;
    blockDownSpeed = other.blockDownSpeed;
    moveCounterPosition = other.moveCounterPosition;

    // Each piece once (a larger obstacle is referred to by all its cells), keeping the order of the
    // board's lists so the copy draws and visits exactly as the original would.
    std::unordered_map<const Item*, Item*> copies;
    auto copyBlock = [&](const SolidBlock* block) -> SolidBlock* {
        if (!block) return nullptr;
        auto& made = copies[block];
        if (!made) {
            SolidBlock* piece = blockStore.Make(*block);
            made = piece;
            piece->context = this;
            piece->animator = presenter->CreateView(*piece);
            if (piece->animator) piece->SetColor(piece->ColorIndex);
            piece->View().Place(piece->position);
        }
        return static_cast<SolidBlock*>(made);
    };
    auto copyObstacle = [&](const BlockObstacleImpl* obstacle) -> BlockObstacleImpl* {
        if (!obstacle) return nullptr;
        auto& made = copies[obstacle];
        if (!made) {
            BlockObstacleImpl* raw = Adopt(obstacle->Clone());
            raw->View().Place(raw->position);
            raw->Placed();
            made = raw;
        }
        return static_cast<BlockObstacleImpl*>(made);
    };
    auto copyCover = [&](const CoverObstacleImpl* cover) -> CoverObstacleImpl* {
        if (!cover) return nullptr;
        auto& made = copies[cover];
        if (!made) {
            CoverObstacleImpl* raw = Adopt(cover->Clone());
            raw->View().Place(raw->position);
            made = raw;
        }
        return static_cast<CoverObstacleImpl*>(made);
    };

    for (const SolidBlock* block : other.blocks) {
        blocks.push_back(copyBlock(block));
        if (block->hintType != ItemType::None) hinted.push_back(blocks.back());
    }
    for (const BlockObstacleImpl* obstacle : other.blockObstacles)
        blockObstacles.push_back(copyObstacle(obstacle));
    cells.clear();
    cells.reserve(other.cells.size());
    for (const Cell& from : other.cells) {
        Cell& cell = cells.emplace_back(from.IndexX, from.IndexY);
        cell.IsHole = from.IsHole;
        if (!cell.IsHole) ++playableCells;
        cell.Block = copyBlock(from.Block);
        cell.BlockObstacle = copyObstacle(from.BlockObstacle);
        cell.CoverObstacle = copyCover(from.CoverObstacle);
    }
    MakeBlockGroups();
    IsTouchable = other.IsTouchable;
}

}  // namespace pomerel

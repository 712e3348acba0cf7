// Tractors collecting the blocks of their colour and driving when full, and the fall-down pieces
// collected at the bottom of their columns.
#include <algorithm>

#include "board/Board.h"
#include "device/MathUtil.h"
#include "obstacles/BlockObstacleImpl.h"

namespace pomerel {

void Board::OfferToTractors(Vector2 from, int color, float delay) {
    for (auto it = tractors.rbegin(); it != tractors.rend(); ++it) {
        Cell* cell = *it;
        if (!cell->HasBlockObstacle()) continue;
        BlockObstacleImpl* tractor = cell->BlockObstacle;
        if (!tractor->TakesBrokenBlock(color)) continue;
        tractor->CollectBlock(AnimateTractorBlockCollect(from, tractor->position, color, delay));
        return;
    }
}

float Board::AnimateTractorBlockCollect(Vector2 origin, Vector2 target, int color, float delay) {
    // 0.003 s a board unit along the curved path the block flies.
    const std::vector<Vector3> path = MathUtil::CurvedPath(Vector3(origin), Vector3(target), 150);
    float length = 0;
    for (size_t i = 1; i < path.size(); ++i) length += (path[i].XY() - path[i - 1].XY()).Length();
    const float duration = length * 0.003f;
    presenter->ShowColoredTrail("EFFECT_BLOCK_COLLECT", origin, target, color, duration, delay);
    return delay + duration;
}

void Board::CollectDolls() {
    for (Cell* cell : dolls) {
        BlockObstacleImpl* piece = cell->BlockObstacle;
        // Only what is still a fall-down piece there is collected.
        if (!piece || !piece->CollectedAtBottom()) continue;
        RemoveObstacle(piece);
        piece->DoDie(0);
        cell->BlockObstacle = nullptr;
    }
    dolls.clear();
}

Task Board::coCheckFalldownObstacle() {
    // Each collection lets the board fall and refill, which may bring the next piece to the bottom.
    while (!dolls.empty()) {
        CollectDolls();
        float f = Falldown(true);
        if (MakeBlocks()) f = std::max(f, Falldown(true));
        co_await Delay(f);
    }
}

Task Board::coDriveTractors() {
    for (int i = static_cast<int>(tractors.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(tractors.size())) continue;
        Cell* cell = tractors[static_cast<size_t>(i)];
        if (!cell->HasBlockObstacle() || !cell->BlockObstacle->ReadyToDrive()) continue;
        BlockObstacleImpl* tractor = cell->BlockObstacle;
        const float delay = tractor->StartDrive();
        PerformTractor(*cell, delay);
        tractor->removed = true;
        DetachObstacle(tractor);
        tractors.erase(tractors.begin() + i);
        co_await Delay(delay + 2.0);
        Falldown(true);
        if (MakeBlocks()) co_await Delay(Falldown(true));
        co_await coCheckFalldownObstacle();
    }
}

}  // namespace pomerel

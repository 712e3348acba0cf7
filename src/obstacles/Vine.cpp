#include "obstacles/Vine.h"

#include "board/BoardPresenter.h"
#include "board/Cell.h"

#include "obstacles/Spawning.h"

namespace pomerel {

bool Vine::ReactsToMatchBeside(const Cell& cell, int /*colorIndex*/) const {
    return cell.Block != nullptr;
}

void Vine::coHit(float delay, bool isItem, int colorIndex) {
    // Any hit, even on a vine already cut, keeps the vines from growing this move.
    context->HoldMoveEnd(MoveEndStep::SpreadCover);
    CoverObstacleImpl::coHit(delay, isItem, colorIndex);
}

Cell* Vine::SpreadTarget() {
    Cell* own = context->CellAt(IndexX, IndexY);
    return own ? Spawning::PlainBlockNeighbour(*context, *own) : nullptr;
}

void Vine::SpreadTo(Cell& target, float delay) {
    // A vine of the same strength as the one it grows from.
    Spawning::GrowCover(*context, target, std::make_unique<Vine>(health >= 2 ? 2 : 1), delay);
}

void Vine::ShowStage(int /*healthLeft*/) {
    View().SetSprite("obstacleVine", 0, 0);
    context->Presenter().ShowEffect("EFFECT_VINE_HIT", FixedLocalPosition(), 0, 0);
    context->Presenter().PlaySound("VINE", 0);
}

}  // namespace pomerel

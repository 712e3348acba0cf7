/*
 * Spreads mud to free neighbours, turns a broken bottle into mud, and holds back spreading in a
 * move that cleared one.
 */
#include "obstacles/Mud.h"

#include "board/BoardPresenter.h"
#include "board/Cell.h"
#include "obstacles/Spawning.h"

namespace pomerel {

void Mud::coHit(const HitArgs& hit) {
    // Kept from before the base hit, so that only the hit that takes health to zero marks the
    // move.
    const int before = health;
    BlockObstacleImpl::coHit(hit);
    if (before > 0 && health == 0) {
        context->MarkThisMove(BlockLayerType::Mud);
        context->HoldMoveEnd(MoveEndStep::SpreadBlock);
    }
}

Cell* Mud::SpreadTarget() {
    Cell* own = context->CellAt(IndexX, IndexY);
    if (!own || own->IsLocked()) return nullptr;
    return Spawning::FreeNeighbour(*context, *own);
}

void Mud::SpreadTo(Cell& target, float delay) {
    Cell* own = context->CellAt(IndexX, IndexY);
    if (!own) return;
    Spawning::GrowObstacle(*context, *own, target, MakeMud({}), delay);
}

void Mud::ShowStage(int healthLeft) {
    // Only a bottle starts at 2, so reaching 1 means its first hit.
    if (healthLeft != 1) return;
    // The bottle breaks and its mud stays: fixed from now on, and worth its points.
    objectType = BlockLayerType::Mud;
    context->Presenter().ShowEffect("EFFECT_MUD_BOTTLE", position, 0, 0);
    context->Presenter().PlaySound("MUD_BOTTLE", 0);
    ShowLook();
}

}  // namespace pomerel

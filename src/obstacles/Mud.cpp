#include "obstacles/Mud.h"

#include "board/BoardPresenter.h"

namespace pomerel {

void Mud::coHit(const HitArgs& hit) {
    const int before = health;
    BlockObstacleImpl::coHit(hit);
    if (before > 0 && health == 0) context->MarkThisMove(BlockLayerType::Mud);
}

void Mud::ShowStage(int healthLeft) {
    if (healthLeft != 1) return;
    // The bottle breaks and its mud stays: fixed from now on, and worth its points.
    objectType = BlockLayerType::Mud;
    context->Presenter().ShowEffect("EFFECT_MUD_BOTTLE", position, 0, 0);
    context->Presenter().PlaySound("MUD_BOTTLE", 0);
    ShowLook();
}

}  // namespace pomerel

#include "obstacles/Pistachio.h"

#include "board/BoardPresenter.h"

namespace pomerel {

void Pistachio::ShowStage(int healthLeft) {
    if (healthLeft != 1) return;
    View().SetSprite("obstaclePistachio", 1, 0);
    // The effect's entry goes in its colour slot.
    context->Presenter().ShowEffect("EFFECT_PISTACHIO_HIT", position, 1, 0);
    context->Presenter().PlaySound("METAL_JAIL_2", 0);
}

}  // namespace pomerel

#include "obstacles/Seal.h"

#include "board/BoardPresenter.h"

namespace pomerel {

void Seal::ShowStage(int healthLeft) {
    // Every hit that lands makes it jump, the last one too (coDoDie).
    View().Play("Chick Egg", 0);
    // Three points left: the first picture of cracked ice; one: the last, with the seal sparkling.
    const int entry = healthLeft >= 3 ? 1 : 4 - healthLeft;
    View().SetSprite("obstacleSeal", entry, 0);
    if (healthLeft == 1) View().Play("Sparkle", 0);
    context->Presenter().ShowEffect("EFFECT_SEAL_HIT_1", position, 0, 0);
    context->Presenter().PlaySound("SEAL_ICE", 0);
}

void Seal::coDoDie(float delay) {
    View().Play("Chick Egg", delay);
    BlockObstacleImpl::coDoDie(delay);
}

}  // namespace pomerel

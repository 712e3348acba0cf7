#include "obstacles/GoldStone.h"

#include "board/BoardPresenter.h"

namespace pomerel {

void GoldStone::coHit(const HitArgs& hit) {
    if (health <= 0) return;
    if (hit.isItem) Damaged = 0;
    // Whole: every item hit and the first match of a move.  Cracked: items only.
    const bool lands = health >= 2 ? Damaged < 1 : hit.isItem;
    if (!lands) return;
    health -= 1;
    Damaged += 1;
    ShowLeftAfter(hit.delay);
}

void GoldStone::ShowStage(int healthLeft) {
    if (healthLeft != 1) return;
    // The effect's entry goes in its colour slot.
    context->Presenter().ShowEffect("EFFECT_GOLD_STONE_HIT", position, 1, 0);
    View().SetSprite("obstacleGoldStone", 1, 0);
    View().Play("Gold Stone", 0);
    context->Presenter().PlaySound("PISTACHIO_1", 0);
}

void GoldStone::coDoDie(float delay) {
    context->Presenter().ShowEffect("EFFECT_GOLD_STONE_HIT", position, 2, delay);
    BlockObstacleImpl::coDoDie(delay);
}

}  // namespace pomerel

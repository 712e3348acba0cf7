/*
 * Shows the box's hits and leaves one power item when its health is spent; AfterHit reads that
 * health, so it must run after the hit is counted.
 */
#include "obstacles/GiftBox.h"

#include "board/BoardPresenter.h"
#include "foundation/Random.h"

namespace pomerel {

void GiftBox::ShowStage(int healthLeft) {
    // Every hit that lands makes it jump, the last one too (coDoDie).
    View().Play("Chick Egg", 0);
    View().SetSprite("obstacleGiftBox", healthLeft >= 2 ? 1 : 2, 0);
    context->Presenter().ShowEffect("EFFECT_GIFT_BOX_1", position, 0, 0);
    context->Presenter().PlaySound("GIFT_BOX_HIT", 0);
}

void GiftBox::AfterHit(Cell& cell, float delay) {
    // The flag keeps a further hit on the opened box from making a second item.
    if (IsLive() || gave) return;
    gave = true;
    static constexpr ItemType kGifts[] = {ItemType::Bomb, ItemType::RocketV, ItemType::RocketH};
    context->MakeAsItem(cell, kGifts[context->Draws().Range(0, 3)], delay);
}

void GiftBox::coDoDie(float delay) {
    View().Play("Chick Egg", delay);
    BlockObstacleImpl::coDoDie(delay);
}

}  // namespace pomerel

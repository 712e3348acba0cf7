/*
 * Settles a basket's health and damage count at once in coHit, then lets a delayed callback bring
 * the shown counter down to match.
 */
#include "obstacles/BlockBasket.h"

#include <algorithm>

#include "board/BoardPresenter.h"

namespace pomerel {

std::unique_ptr<BlockObstacleImpl> BlockBasket::Make(const LevelModel::CellModel& cell) {
    // A counter of 0 would leave a dead basket standing on the board.
    auto basket = std::make_unique<BlockBasket>(std::max(1, cell.Health()));
    basket->SetColor(cell.Color());
    return basket;
}

void BlockBasket::coHit(const HitArgs& hit) {
    if (health <= 0) return;
    int damage = 1;
    if (hit.isItem) {
        // Counting restarts with this item's damage, so an item that takes 2 shuts out matches
        // until the count is reset.
        Damaged = 0;
        damage = hit.isHammer ? 1 : PowerHitDamage();
    } else if (Damaged >= NormalHitLimit() || hit.colorIndex != ColorIndex) {
        return;
    }
    // With 1 left, a damage of 2 takes only 1.
    const int taken = std::min(health, damage);
    health -= taken;
    Damaged += taken;

    // Copied now because another hit may lower health before the callback runs; only the hit that
    // reached 0 starts the death.
    const int left = health;
    const float delay = hit.delay;
    context->Later(delay, [this, taken, left, delay] {
        BoardPresenter& show = context->Presenter();
        for (int n = 0; n < taken; ++n) {
            show.PlayChainedSound("BLOCK_BASKET_POP", delay);
            show.ShowEffect("EFFECT_BLOCK_BASKET_HIT", position, ColorIndex, 0);
            healthRealtime -= 1;
            View().ShowCounter(healthRealtime, 0);
        }
        View().Play("BlockBasket", 0);
        if (left <= 0) DoDie(0);
    });
}

}  // namespace pomerel

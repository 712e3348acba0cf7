/*
 * Keeps a patch whose health matches the carrots left to pull. A hit lowers both at once, while
 * the picture follows after the hit's delay through the shown flags. Taking the last carrot starts
 * the removal.
 */
#include "obstacles/CarrotFarm.h"

#include <algorithm>

#include "board/BoardPresenter.h"
#include "device/KelMisc.h"

namespace pomerel {

CarrotFarm::CarrotFarm() : BlockObstacleImpl(BlockLayerType::CarrotFarm, kCarrots), shown(kCarrots, true) {
    for (int i = 0; i < kCarrots; ++i) carrots.push_back(i);
}

Vector2 CarrotFarm::CarrotOffset(int index) {
    // Y grows upwards: index 5 gives {40, 0}, the right end of the middle row.
    return {(index % 3 - 1) * 40.0f, (1 - index / 3) * 40.0f};
}

int CarrotFarm::ShownMask() const {
    int mask = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        if (shown[i]) mask |= 1 << i;
    }
    return mask;
}

void CarrotFarm::coHit(const HitArgs& hit) {
    if (health <= 0) return;
    int damage = 1;
    if (hit.isItem) {
        // An item ignores the limit but still fills it: after it takes two carrots, matches are
        // refused until Damaged is reset.
        Damaged = 0;
        damage = hit.isHammer ? 1 : PowerHitDamage();
    } else if (Damaged >= NormalHitLimit()) {
        return;
    }
    // With one carrot left, a damage of 2 takes 1, so the goal gets no extra point.
    const int taken = std::min(health, damage);
    health -= taken;
    Damaged += taken;

    BoardPresenter& show = context->Presenter();
    for (int n = 0; n < taken; ++n) {
        // A carrot pulled at random flies to the goal from where it grew.
        Vector3 from;
        if (!carrots.empty()) {
            KelMisc::Shuffle(carrots, context->Draws());
            const int index = carrots.front();
            carrots.erase(carrots.begin());
            from = Vector3(context->Origin() + position + CarrotOffset(index));
            // The mask is built when this runs, so it includes carrots hidden by earlier
            // callbacks.
            context->Later(hit.delay, [this, index] {
                shown[index] = false;
                View().SetSprite("obstacleCarrotFarm", ShownMask(), 0);
            });
        }
        DecreaseGoal(from, Mission(), hit.delay, true);
        show.PlayChainedSound("FARM_CARROT", hit.delay);
    }
    if (health == 0) DoDie(hit.delay);
    View().Play("Carrot Farm", hit.delay);
}

void CarrotFarm::coDoDie(float delay) {
    // Every carrot has counted already: the empty patch counts for nothing.
    removed = true;
    context->Presenter().ShowEffect("EFFECT_CARROT_FARM_BOOM", position, 0, delay);
    View().Remove(delay);
}

}  // namespace pomerel

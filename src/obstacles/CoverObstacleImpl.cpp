/*
 * Carries a cover from hit to removal: coHit takes the health at once, and its delayed callback
 * shows the stage or starts the death.
 */
#include "obstacles/CoverObstacleImpl.h"

#include "board/BoardPresenter.h"
#include "foundation/EnumNames.h"

namespace pomerel {

std::string_view CoverObstacleImpl::Name() const {
    return NameOf(objectType);
}

void CoverObstacleImpl::coHit(float delay, bool /*isItem*/, int /*colorIndex*/) {
    if (health <= 0) return;
    health -= 1;
    Damaged += 1;
    // Copied for the callback, since another hit may lower health before it runs: from health 2,
    // two quick hits show stage 1 and then one death, not two deaths.
    const int left = health;
    context->Later(delay, [this, left] {
        if (left > 0) {
            ShowStage(left);
        } else {
            DoDie(0);
        }
    });
}

void CoverObstacleImpl::coDoDie(float delay) {
    const MissionType mission = Mission();
    if (mission != MissionType::None) DecreaseGoal(FixedPosition(), mission, delay, true);
    BoardPresenter& show = context->Presenter();
    const Vector2 at = FixedLocalPosition();
    if (!DeathEffect().empty()) show.ShowEffect(DeathEffect(), at, DeathEffectEntry(), delay);
    if (!DeathSound().empty()) show.PlaySound(DeathSound(), delay);
    View().Remove(delay);
}

}  // namespace pomerel

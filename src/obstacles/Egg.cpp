#include "obstacles/Egg.h"

#include "board/BoardPresenter.h"

namespace pomerel {

namespace {
// How long the hatched chick stays in view before it is taken off.
constexpr float kHatchedShown = 0.5f;
}  // namespace

void Egg::ShowStage(int healthLeft) {
    BoardPresenter& show = context->Presenter();
    View().Play("Chick Egg", 0);
    show.ShowEffect("EFFECT_CHICK_EGG_HIT", position, 0, 0);
    // Two points left: the first crack; one: the egg is about to hatch and sparkles.
    View().SetSprite("obstacleChickEgg", healthLeft >= 2 ? 1 : 2, 0);
    if (healthLeft < 2) View().Play("Sparkle", 0);
    show.PlaySound("GOLD_STONE_1", 0);
}

void Egg::coDoDie(float delay) {
    DecreaseGoal(FixedPosition(), Mission(), delay, true);
    removed = true;
    BoardPresenter& show = context->Presenter();
    // The chick shows out of its shell, then goes.
    View().Play("Chick Egg", delay);
    show.ShowEffect("EFFECT_CHICK_EGG_HIT", position, 0, delay);
    View().SetSprite("obstacleChickEgg", 3, delay);
    show.PlaySound("GOLD_STONE_1", delay);
    show.PlaySound("BROOCH", delay);
    View().Remove(delay + kHatchedShown);
}

}  // namespace pomerel

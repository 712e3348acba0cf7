/*
 * Plays the hit's animation and sound once Maker::coHit's delay has passed.
 */
#include "obstacles/EggRabbit.h"

#include "board/BoardPresenter.h"

namespace pomerel {

void EggRabbit::ShowHit() {
    View().Play("EggRabbit", 0);
    context->Presenter().PlaySound("GOLD_CARROT", 0);
}

}  // namespace pomerel

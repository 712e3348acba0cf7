/*
 * Shows the crate breaking, the stage between full health and death; a hit that takes both points
 * skips it.
 */
#include "obstacles/BrocoliBox.h"

#include "board/BoardPresenter.h"

namespace pomerel {

void BrocoliBox::ShowStage(int /*healthLeft*/) {
    context->Presenter().ShowEffect("EFFECT_BROCOLI_HIT", position, 1, 0);
    View().SetSprite("obstacleBrocoli", 0, 0);
    View().Play("Bro_Box", 0);
    context->Presenter().PlaySound("BOX", 0);
}

}  // namespace pomerel

/*
 * Shows a hit on the can the same way whatever health is left, with no delay of its own.
 */
#include "obstacles/CornCan.h"

#include "board/BoardPresenter.h"

namespace pomerel {

void CornCan::ShowStage(int /*healthLeft*/) {
    View().Play("CornCan", 0);
    View().SetSprite("obstacleCornCan", 0, 0);
    context->Presenter().ShowEffect("EFFECT_CORN_CAN_HIT", position, 1, 0);
    context->Presenter().PlaySound("GRAPE_BOX_2", 0);
}

}  // namespace pomerel

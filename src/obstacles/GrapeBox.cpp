/*
 * Supplies the crate's own feedback for losing a part and for breaking, both without any delay of
 * their own.
 */
#include "obstacles/GrapeBox.h"

#include "board/BoardPresenter.h"

namespace pomerel {

void GrapeBox::ShowPartGone() {
    View().Play("Grape Box", 0);
    context->Presenter().PlaySound("GRAPE_BOX_1", 0);
}

void GrapeBox::ShowBreak() {
    context->Presenter().ShowEffect("EFFECT_GRAPE_BOX_BOOM", position, 0, 0);
    context->Presenter().PlaySound("GRAPE_BOX_2", 0);
}

}  // namespace pomerel

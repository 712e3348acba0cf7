/*
 * Shows the kernel popped open after its first hit; the clearing hit uses the death effect and
 * sound instead.
 */
#include "obstacles/PopCorn.h"

#include "board/BoardPresenter.h"

namespace pomerel {

void PopCorn::ShowStage(int /*healthLeft*/) {
    View().SetSprite("obstaclePopCorn", 0, 0);
    View().Play("Chick Egg", 0);
    context->Presenter().ShowEffect("EFFECT_POP_CORN_HIT_1", position, 0, 0);
    context->Presenter().PlaySound("CLOVER_DIE", 0);
}

}  // namespace pomerel

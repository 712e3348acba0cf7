#include "obstacles/MetalBox.h"

#include "board/BoardPresenter.h"

namespace pomerel {

void MetalBox::ShowStage(int healthLeft) {
    // What is left inside the case is a crate of that many layers.
    View().SetSprite("obstacleBox", healthLeft, 0);
    context->Presenter().ShowEffect("EFFECT_BOX_HIT", position, 0, 0);
    context->Presenter().PlaySound("BOX", 0);
}

}  // namespace pomerel

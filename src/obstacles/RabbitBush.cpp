#include "obstacles/RabbitBush.h"

#include "board/BoardPresenter.h"

namespace pomerel {

void RabbitBush::ShowStage(int /*healthLeft*/) {
    context->Presenter().ShowEffect("EFFECT_BUSH_HIT_1", position, 0, 0);
    View().Play("Rabbit Dumble", 0);
    context->Presenter().PlaySound("BUSH_HIT", 0);
}

void RabbitBush::coDoDie(float delay) {
    BlockObstacleImpl::coDoDie(delay);
    // The rabbit runs off as the bush goes.
    context->Presenter().PlaySound("BUSH_RABBIT", delay);
}

}  // namespace pomerel

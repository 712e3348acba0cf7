/*
 * Creates the rabbit and shows its climb of one row; the pictures and sound start after `delay`,
 * the raising at once.
 */
#include "obstacles/RabbitJump.h"

#include "board/BoardPresenter.h"

namespace pomerel {

std::unique_ptr<BlockObstacleImpl> RabbitJump::Make(const LevelModel::CellModel& /*cell*/) {
    return std::make_unique<RabbitJump>();
}

void RabbitJump::AnimateJump(float delay) {
    View().BringToFront();
    View().Play("Rabbit Jump", delay);
    context->Presenter().PlaySound("RABBIT_JUMP", delay);
}

}  // namespace pomerel

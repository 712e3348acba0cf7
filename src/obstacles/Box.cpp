#include "obstacles/Box.h"

#include "board/BoardPresenter.h"

namespace pomerel {

std::unique_ptr<BlockObstacleImpl> Box::Make(const LevelModel::CellModel& cell) {
    const int health = cell.Health();
    return std::make_unique<Box>(health == 2 || health == 3 ? health : 1);
}

void Box::ShowStage(int healthLeft) {
    View().SetSprite("obstacleBox", healthLeft, 0);
    context->Presenter().ShowEffect("EFFECT_BOX_23_HIT", position, 0, 0);
    context->Presenter().PlaySound("BOX", 0);
}

}  // namespace pomerel

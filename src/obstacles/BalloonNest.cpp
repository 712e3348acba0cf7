#include "obstacles/BalloonNest.h"

#include "board/BoardPresenter.h"
#include "obstacles/ObstacleFactory.h"
#include "obstacles/Spawning.h"

namespace pomerel {

void BalloonNest::AfterHit(Cell& cell, float delay) {
    // Every hit that reaches it asks for a balloon, landed or not; the count decides.
    if (!Spawning::MayMake(*context, Makes())) return;
    if (!Spawning::SendPiece(*context, cell, MadePiece(), "BalloonNest", delay)) return;
    Spawning::SleepWhenEnough(*context, Makes(), delay);
}

void BalloonNest::ShowHit() {
    View().Play("BalloonNest", 0);
    context->Presenter().PlaySound("BALLOON_NEST", 0);
}

std::unique_ptr<BlockObstacleImpl> BalloonNest::MadePiece() const {
    return ObstacleFactory::MakeBlockObstacle(BlockLayerType::Balloon, LevelModel::CellModel{});
}

}  // namespace pomerel

/*
 * Turns a landed hit into a chick egg sent onto the board, giving up at the first step that fails.
 */
#include "obstacles/Hen.h"

#include "board/BoardPresenter.h"
#include "obstacles/ObstacleFactory.h"
#include "obstacles/Spawning.h"

namespace pomerel {

void Hen::AfterHit(Cell& cell, float delay) {
    // Maker::coHit resets landed on each hit, so this must run before the next hit overwrites it.
    if (!landed || !Spawning::MayMake(*context, Makes())) return;
    if (!Spawning::SendPiece(*context, cell, MadePiece(), "Egg Appear", delay)) return;
    Spawning::SleepWhenEnough(*context, Makes(), delay);
}

void Hen::ShowHit() {
    View().Play("Hen Egg", 0);
    context->Presenter().PlaySound("MOLE_IN", 0);
}

std::unique_ptr<BlockObstacleImpl> Hen::MadePiece() const {
    return ObstacleFactory::MakeBlockObstacle(BlockLayerType::ChickEgg, LevelModel::CellModel{});
}

}  // namespace pomerel

#include "obstacles/Vine.h"

#include "board/BoardPresenter.h"
#include "board/Cell.h"

namespace pomerel {

bool Vine::ReactsToMatchBeside(const Cell& cell, int /*colorIndex*/) const {
    return cell.Block != nullptr;
}

void Vine::coHit(float delay, bool isItem, int colorIndex) {
    DidHit = true;
    CoverObstacleImpl::coHit(delay, isItem, colorIndex);
}

void Vine::ShowStage(int /*healthLeft*/) {
    View().SetSprite("obstacleVine", 0, 0);
    context->Presenter().ShowEffect("EFFECT_VINE_HIT", FixedLocalPosition(), 0, 0);
    context->Presenter().PlaySound("VINE", 0);
}

}  // namespace pomerel

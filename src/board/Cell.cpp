#include "board/Cell.h"

#include "obstacles/BlockObstacleImpl.h"
#include "obstacles/CoverObstacleImpl.h"

namespace pomerel {

bool Cell::HasBlockObstacle() const {
    return BlockObstacle && BlockObstacle->IsLive();
}

bool Cell::HasCoverObstacle() const {
    return CoverObstacle && CoverObstacle->health > 0;
}

bool Cell::IsLocked() const {
    return HasCoverObstacle() && CoverObstacle->HoldsBlock();
}

bool Cell::CoverPopsWithBlock() const {
    return CoverObstacle && CoverObstacle->PopsWithBlock();
}

void Cell::AddCover(CoverObstacleImpl* cover) {
    if (!cover || HasCoverObstacle()) return;
    CoverObstacle = cover;
    cover->IndexX = IndexX;
    cover->IndexY = IndexY;
}

}  // namespace pomerel

/*
 * Slot queries that need the complete obstacle types, plus the attaching of covers.
 */
#include "board/Cell.h"

#include "obstacles/BlockObstacleImpl.h"
#include "obstacles/CoverObstacleImpl.h"

namespace pomerel {

// The slot must be non-null; HasBlockObstacle checks that before calling.
bool Cell::BlockObstacleLive() const {
    return BlockObstacle->IsLive();
}

bool Cell::CoverLive() const {
    return CoverObstacle->health > 0;
}

bool Cell::CoverHoldsBlock() const {
    return CoverObstacle->HoldsBlock();
}

bool Cell::CoverPopsWithBlock() const {
    return CoverObstacle && CoverObstacle->PopsWithBlock();
}

void Cell::AddCover(CoverObstacleImpl* cover) {
    // A cover whose health has run out still fills the pointer but gives way to the new one.
    if (!cover || HasCoverObstacle()) return;
    CoverObstacle = cover;
    cover->IndexX = IndexX;
    cover->IndexY = IndexY;
}

}  // namespace pomerel

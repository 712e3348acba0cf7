#include "board/Cell.h"

#include "foundation/Timeline.h"
#include "obstacles/BlockObstacleImpl.h"
#include "obstacles/CoverObstacleImpl.h"

namespace pomerel {

EventChannel<Cell&> Cell::OnCellTouched;

bool Cell::IsFalldown() const {
    return Timeline::Main().Now() < fallUntil;
}

bool Cell::HasBlockObstacle() const {
    return BlockObstacle && BlockObstacle->IsLive();
}

bool Cell::HasCoverObstacle() const {
    return CoverObstacle && CoverObstacle->health > 0;
}

bool Cell::HasBubble() const {
    return CoverObstacle && CoverObstacle->objectType == CoverLayerType::Bubble;
}

bool Cell::HasLiveCover(int kind) const {
    return HasCoverObstacle() && static_cast<int>(CoverObstacle->objectType) == kind;
}

bool Cell::HasJail() const {
    return HasLiveCover(static_cast<int>(CoverLayerType::Jail));
}
bool Cell::HasMetalJail() const {
    return HasLiveCover(static_cast<int>(CoverLayerType::MetalJail));
}
bool Cell::HasVine() const {
    return HasLiveCover(static_cast<int>(CoverLayerType::Vine));
}

bool Cell::IsLocked() const {
    // Every live cover but the bubble holds its block.
    return CoverObstacle && CoverObstacle->health > 0 && CoverObstacle->objectType != CoverLayerType::Bubble;
}

void Cell::AddCover(CoverObstacleImpl* cover) {
    if (!cover || HasCoverObstacle()) return;
    CoverObstacle = cover;
    cover->IndexX = IndexX;
    cover->IndexY = IndexY;
}

}  // namespace pomerel

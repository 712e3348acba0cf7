// A full tractor drives along its row: it breaks every block there, whatever covers it, fires the
// items it meets, and runs over the obstacles, which die outright.
#include "items/ItemFiring.h"
#include "obstacles/BlockObstacleImpl.h"
#include "obstacles/CoverObstacleImpl.h"

namespace pomerel {

void Board::PerformTractor(Cell& cell, float delay) {
    ItemFiring(*this, cell, delay, false, false, false).Drive();
}

void ItemFiring::Drive() {
    board.itemDuration = 0;
    from = Item::CellPosition(origin.IndexX, origin.IndexY);
    for (int x = 0; x < 9; ++x) {
        Cell* cell = board.GetCell(x, origin.IndexY);
        if (!cell || cell->IsHole) continue;
        // One cell every 0.156 s after a 0.6 s start.
        const float t = 0.6f + 0.0023f * Distance(*cell);
        // Every block in the row goes, whatever covers it; a bubble over it pops as from a match.
        if (cell->Block && !cell->Block->WillDestroy) Claim(*cell, t, t, false);
        if (cell->HasBlockObstacle() && !HitListHasObstacle(cell->BlockObstacle)) {
            cell->SetHitDelay(t);
            hitList.push_back(cell);
        }
    }
    Raise(D + 0.5f);

    // What stands in the row is run over, from the last listed to the first.
    for (auto it = hitList.rbegin(); it != hitList.rend(); ++it) {
        Cell& cell = **it;
        if (!cell.HasBlockObstacle()) continue;
        BlockObstacleImpl* obstacle = cell.BlockObstacle;
        if (obstacle->ItemHitType() == HitType::None) continue;
        if (obstacle->RunOver(cell, D + cell.HitDelay())) board.DetachObstacle(obstacle);
    }

    ChainFireList();
    HandToTractors();
}

}  // namespace pomerel

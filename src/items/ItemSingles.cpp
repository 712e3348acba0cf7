// The four single items: row rocket, column rocket, bomb, rainbow.
#include <algorithm>

#include "device/KelMisc.h"
#include "items/ItemFiring.h"
#include "obstacles/BlockObstacleImpl.h"
#include "obstacles/CoverObstacleImpl.h"

namespace pomerel {

// The rocket leaves its cell before the loop, because the loop passes over the origin too and must
// not meet the rocket there.
void ItemFiring::FireRocket(bool horizontal) {
    SolidBlock* rocket = origin.Block;
    board.RemoveBlock(rocket);
    origin.Block = nullptr;
    rocket->AnimateBreak(D, false);
    for (int k = 0; k < 9; ++k) {
        Cell* cell = horizontal ? board.GetCell(k, origin.IndexY) : board.GetCell(origin.IndexX, k);
        // The loop runs from one edge to the other, but the delay grows with distance, so the
        // cells break outwards from the rocket. At the roughly 68 units a cell that the tractor's
        // timing implies, each cell adds about 0.037 s.
        Sweep(cell, 0.27f + 0.00055f * Distance(*cell));
    }
    Raise(D + 0.5f);
}

// Reaches the three by three square around the bomb. Outside the board GetCell gives null, so a
// bomb in a corner sweeps four cells.
void ItemFiring::FireBomb() {
    SolidBlock* bomb = origin.Block;
    board.RemoveBlock(bomb);
    origin.Block = nullptr;
    bomb->AnimateBreak(D, false);
    for (int x = origin.IndexX - 1; x <= origin.IndexX + 1; ++x) {
        for (int y = origin.IndexY - 1; y <= origin.IndexY + 1; ++y) {
            Cell* cell = board.GetCell(x, y);
            if (!cell) continue;
            // A bomb caught by this one gets an item time of 0.2 s instead of 0.4 s, so bombs
            // chain faster than other items.
            const bool reachesBomb = cell->Block && cell->Block->itemType == ItemType::Bomb;
            Sweep(cell, 0.4f, reachesBomb ? 0.2f : 0.4f);
        }
    }
    // Captures the board and not this firing, which lasts for one call only and is gone when the
    // shake is due.
    board.Later(D + 0.4f, [&b = board] { b.ShakeByBomb.Raise(); });
    Raise(D + 0.5f);
}

void ItemFiring::FireRainbow() {
    SolidBlock* rainbow = origin.Block;
    const int color = rainbow->ColorIndex;
    board.RemoveBlock(rainbow);
    origin.Block = nullptr;

    // Targets are gathered before the first block breaks. Items, blocks already claimed and the
    // origin stay out.
    std::vector<Cell*> targets;
    for (auto& cell : board.cells) {
        if (&cell == &origin) continue;
        SolidBlock* block = cell.Block;
        if (block && !block->IsItem() && !block->WillDestroy && block->ColorIndex == color)
            targets.push_back(&cell);
    }
    rainbow->AnimateBreak(D, targets.empty());
    // The order comes from the attempt's own generator, so adding or dropping a draw here shifts
    // what later draws from it give.
    KelMisc::Shuffle(targets, board.attempt.random);

    const int n = static_cast<int>(targets.size());
    // Up to 10 targets start 0.15 s apart; beyond that they share 1.5 s, so 30 targets start 0.05
    // s apart. Zero targets must not reach the division.
    const float step = n > 0 ? std::min(1.5f / n, 0.15f) : 0;
    for (int k = 0; k < n; ++k) {
        Cell& cell = *targets[k];
        const float start = 0.25f + k * step;
        const float t = start + 0.6f + 0.00055f * Distance(cell);
        // Under a lock it is the cover that takes the hit, and the block stays. The list check
        // keeps a cover from being entered twice.
        if (cell.IsLocked() && !HitListHasCover(cell.CoverObstacle)) {
            cell.SetHitDelay(t);
            hitList.push_back(&cell);
        } else if (cell.Block && !cell.Block->WillDestroy) {
            SolidBlock* block = cell.Block;
            block->WillDestroy = true;
            board.RemoveBlock(block);
            cell.Block = nullptr;
            block->AnimateBreak(D + t, false);
            if (cell.CoverPopsWithBlock()) cell.CoverObstacle->Hit(D + t, true, 0);
            broken.push_back(block);
            // An obstacle beside a broken block is hit as the block breaks.
            for (Cell* next : board.GetAroundCells(cell)) {
                // Two broken blocks may touch the same obstacle, and one obstacle may fill several
                // cells. Both checks keep it to one hit, timed by the first block in the shuffled
                // order.
                if (next->HasBlockObstacle() && next->BlockObstacle->ItemHitType() == HitType::Around &&
                    !HitListHasObstacle(next->BlockObstacle) && !HitListHas(*next)) {
                    next->SetHitDelay(t);
                    hitList.push_back(next);
                }
            }
        }
        const Vector2 to = Item::CellPosition(cell.IndexX, cell.IndexY);
        board.Presenter().ShowTrail("EFFECT_RAINBOW_TRAIL", from, to, 0.5, D + start);
        board.Presenter().PlaySound("TRAIL_EFFECT", D + start);
        board.Presenter().ShowEffect("EFFECT_BLOCK_GLOW", to, color, D + start + 0.5);
    }
    // The last start lies below 1.75 s and its break 0.6 s later, so 2.8 s leaves about 0.45 s for
    // the distance part.
    Raise(D + (n == 0 ? 1.8f : 2.8f));
}

}  // namespace pomerel

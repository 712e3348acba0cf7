// Items that touch fire together: the six combinations.
#include <algorithm>

#include "device/KelMisc.h"
#include "items/ItemFiring.h"
#include "obstacles/CoverObstacleImpl.h"

namespace pomerel {

// The opening every combined firing shares: the tapped item leaves with the combined kind, the
// partners fly onto it.
void ItemFiring::OpenCombination(ItemType type) {
    board.Presenter().PlaySound("ITEM_COMBINE", 0);
    SolidBlock* tapped = origin.Block;
    board.RemoveBlock(tapped);
    origin.Block = nullptr;
    tapped->WillDestroy = true;
    const bool rainbowKind = type == ItemType::RainbowRocket || type == ItemType::RainbowBomb;
    // Starts as the tapped item's colour, which is right when the tapped item is the rainbow;
    // otherwise the rainbow partner's colour replaces it in the loop below.
    rainbowColor = tapped->ColorIndex;
    tapped->itemType = type;
    for (Cell* member : group) {
        SolidBlock* partner = member->Block;
        if (member == &origin || !partner || partner->WillDestroy) continue;
        partner->WillDestroy = true;
        board.RemoveBlock(partner);
        partner->View().MoveTo(from, 0.4, PieceEase::InBack, 0);
        float dieAt = D + 0.4f;
        if (rainbowKind && partner->itemType == ItemType::Rainbow) {
            rainbowColor = partner->ColorIndex;
            partner->View().BringToFront();
            // A rainbow partner stays 2 s longer than the others: with D = 0 it dies at 2.4 s
            // instead of 0.4 s.
            dieAt += 2.0f;
        }
        partner->Die(dieAt, false);
        member->Block = nullptr;
    }
    if (rainbowKind) tapped->ColorIndex = rainbowColor;
    tapped->AnimateBreak(D + 0.4f, false);
    auto& groups = board.cellGroups;
    // The items of this group have left the board, so the board must forget it. The loop above
    // used `group`, this firing's own list, which the erase does not touch. The break is needed
    // because erase invalidates `it`.
    for (auto it = groups.begin(); it != groups.end(); ++it) {
        if (it->Contains(origin)) {
            groups.erase(it);
            break;
        }
    }
}

void ItemFiring::FireCombination(ItemType type) {
    OpenCombination(type);
    const int x0 = origin.IndexX, y0 = origin.IndexY;
    // Sweeps one cell at a time that grows with its distance from the tapped cell: base 0.67 and
    // 0.00055 per unit give 0.725 s at 100 units. A null cell is skipped, so the loops below may
    // run past the board's edge.
    auto visit = [&](int x, int y, float base, float perUnit) {
        Cell* cell = board.GetCell(x, y);
        if (cell) Sweep(cell, base + perUnit * Distance(*cell));
    };
    switch (type) {
        case ItemType::RocketC:
            for (int x = 0; x < 9; ++x) visit(x, y0, 0.67f, 0.00055f);
            for (int y = 0; y < 9; ++y) visit(x0, y, 0.67f, 0.00055f);
            Raise(D + 0.9f);
            break;
        case ItemType::GiantBomb:
            // A square of 7 by 7 cells, all reached at the same moment: from x0 = 1 it asks for
            // columns -2 to 4.
            for (int x = x0 - 3; x <= x0 + 3; ++x) {
                for (int y = y0 - 3; y <= y0 + 3; ++y) visit(x, y, 1.8f, 0);
            }
            board.Later(1.8f, [&b = board] { b.ShakeByGiantBomb.Raise(); });
            Raise(D + 2.4f);
            break;
        case ItemType::RocketBomb:
            for (int x = 0; x < 9; ++x) {
                for (int y = y0 - 1; y <= y0 + 1; ++y) visit(x, y, 1.0f, 0.00055f);
            }
            // The three columns cross the three rows above in a square of 3 by 3 cells. Its second
            // visit changes nothing, because Sweep finds the cell already listed or its block
            // already taken.
            for (int y = 0; y < 9; ++y) {
                for (int x = x0 - 1; x <= x0 + 1; ++x) visit(x, y, 1.0f, 0.00055f);
            }
            board.Later(1.0f, [&b = board] { b.ShakeByRocketBomb.Raise(); });
            Raise(D + 1.73f);
            break;
        case ItemType::SuperBomb: {
            for (int x = 0; x < 9; ++x) {
                for (int y = 0; y < 9; ++y) visit(x, y, 2.9f, 0.0008f);
            }
            const Vector3 at = Vector3(from + board.Position());
            // The lambda takes the board and a copy of `at`, not `this`: PerformItem's ItemFiring
            // is a temporary that has ended when the delayed call runs.
            board.Later(3.0f, [&b = board, at] { b.ShakeBySuperBomb.Raise(at); });
            Raise(D + 4.4f);
            break;
        }
        default:
            break;
    }
}

void ItemFiring::FireRainbowCombination(ItemType type) {
    OpenCombination(type);
    const int color = rainbowColor;
    std::vector<Cell*> targets;
    for (auto& cell : board.cells) {
        if (&cell == &origin) continue;
        SolidBlock* block = cell.Block;
        if (block && !block->IsItem() && !block->WillDestroy && block->ColorIndex == color)
            targets.push_back(&cell);
    }
    // The shuffle and the rocket choice below draw from the attempt's own generator, so changing
    // the order or number of draws changes the random numbers the rest of the attempt gets.
    KelMisc::Shuffle(targets, board.attempt.random);
    const int n = static_cast<int>(targets.size());
    // Spreads the starts over at most 1.5 s, with no gap above 0.15 s: 5 targets start 0.15 s
    // apart, 30 targets 0.05 s apart. The test on n avoids a division by zero.
    const float step = n > 0 ? std::min(1.5f / n, 0.15f) : 0;
    for (int k = 0; k < n; ++k) {
        Cell& cell = *targets[k];
        const float start = 0.65f + k * step;
        const float t = start + 0.6f + 0.00055f * Distance(cell);
        const Vector2 to = Item::CellPosition(cell.IndexX, cell.IndexY);
        board.Presenter().ShowTrail("EFFECT_RAINBOW_TRAIL", from, to, 0.5, D + start);
        board.Presenter().PlaySound("TRAIL_EFFECT", D + start);
        // Every target is offered to a tractor as its trail arrives, a covered one too.
        board.OfferToTractors(cell.Block->position, color, D + start + 0.5f);
        // The block under a cover is not turned into an item: its cell goes on the hit list, and
        // AfterSweep hits the cover at D + t.
        if (cell.IsLocked() && !HitListHasCover(cell.CoverObstacle)) {
            cell.SetHitDelay(t);
            hitList.push_back(&cell);
            board.Presenter().ShowEffect("EFFECT_BLOCK_GLOW", to, color, D + start + 0.5);
            continue;
        }
        SolidBlock* block = cell.Block;
        block->WillDestroy = true;
        board.RemoveBlock(block);
        cell.Block = nullptr;
        block->AnimateDisappear(D + t - 0.5f);
        block->Die(D + t, true);
        ItemType made = ItemType::Bomb;
        if (type == ItemType::RainbowRocket) {
            made = board.attempt.random.Range(0, 100) < 50 ? ItemType::RocketH : ItemType::RocketV;
        }
        SolidBlock* item = board.NewBlock(made, 0);
        board.PlaceBlock(item, cell);
        // Hidden from the start and shown when the trail, which flies for 0.5 s, arrives; the item
        // is already in its cell before the player sees it.
        item->View().SetVisible(false, 0);
        item->View().SetVisible(true, D + start + 0.5);
        // The new item is not fired here, only listed on the board; AfterSweep also skips the
        // chain for both rainbow combinations.
        board.fireItems.push_back(item);
    }
    Raise(D + 2.8f);
}

}  // namespace pomerel

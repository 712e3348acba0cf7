/*
 * Resolves the firing of an item, from the tap to the last chained item, within one call.
 * PerformItem builds an ItemFiring and runs it: ChooseType picks the kind, the matching Fire
 * method passes cells to Sweep, and Sweep sorts them into cells to hit, items to fire and blocks
 * broken. AfterSweep then works through those lists and calls PerformItem again for the items
 * reached, each with lists of its own. What the nested firings share is the board, above all the
 * WillDestroy mark, which keeps a block from being taken twice.
 */
#include "items/ItemFiring.h"

#include <algorithm>

#include "obstacles/BlockObstacleImpl.h"
#include "obstacles/CoverObstacleImpl.h"

namespace pomerel {

void Board::PerformItem(Cell* cell, float delay, bool chained, bool isFireAll, bool isActiveItem) {
    // Only the outermost firing resets the duration; chained ones raise it through Raise, so it
    // ends as the longest of the whole chain.
    if (!chained) itemDuration = 0;
    // An empty cell can be the target only while an action item is active; an ordinary firing
    // needs a block to start from.
    if (!cell || (!cell->Block && ActiveActionItem == UserItemType::None)) return;
    ItemFiring(*this, *cell, delay, chained, isFireAll, isActiveItem).Run();
}

float ItemFiring::Distance(const Cell& cell) const {
    return (Item::CellPosition(cell.IndexX, cell.IndexY) - from).Length();
}

void ItemFiring::Run() {
    from = Item::CellPosition(origin.IndexX, origin.IndexY);
    if (isActiveItem) {
        SweepActionItem();
        AfterSweep(ItemType::None);
        return;
    }
    const ItemType type = ChooseType();
    if (origin.CoverPopsWithBlock()) origin.CoverObstacle->Hit(0, false, 0);
    switch (type) {
        case ItemType::RocketH:
            FireRocket(true);
            break;
        case ItemType::RocketV:
            FireRocket(false);
            break;
        case ItemType::Bomb:
            FireBomb();
            break;
        case ItemType::Rainbow:
            FireRainbow();
            break;
        case ItemType::RocketC:
        case ItemType::GiantBomb:
        case ItemType::RocketBomb:
        case ItemType::SuperBomb:
            FireCombination(type);
            break;
        case ItemType::RainbowRocket:
        case ItemType::RainbowBomb:
            FireRainbowCombination(type);
            break;
        case ItemType::None:
            break;
    }
    AfterSweep(type);
}

ItemType ItemFiring::ChooseType() {
    SolidBlock* item = origin.Block;
    if (!item) return ItemType::None;
    // An item reached by a chain or by fire-all fires as its own kind, without looking for
    // partners and without the score added below.
    if (chained || isFireAll) return item->itemType;
    const CellGroup* found = board.FindGroup(origin);
    if (!found) return item->itemType;
    // Kept in this firing's own list, because OpenCombination erases the group from the board
    // while the firing still needs its members.
    group = found->Members();
    int rockets = 0, bombs = 0, rainbows = 0;
    for (Cell* member : group) {
        SolidBlock* block = member->Block;
        if (!block || block->WillDestroy) continue;
        if (member->CoverPopsWithBlock()) member->CoverObstacle->Hit(0, false, 0);
        switch (block->itemType) {
            case ItemType::RocketH:
            case ItemType::RocketV:
                ++rockets;
                break;
            case ItemType::Bomb:
                ++bombs;
                break;
            case ItemType::Rainbow:
                ++rainbows;
                break;
            default:
                break;
        }
    }
    board.attempt.AddScore(item->Score());
    // The strongest pair wins and the rest of the group adds nothing: a rainbow, a bomb and a
    // rocket make RainbowBomb, two bombs and three rockets make GiantBomb. The order of these
    // tests decides it.
    if (rainbows >= 2) return ItemType::SuperBomb;
    if (rainbows == 1 && bombs >= 1) return ItemType::RainbowBomb;
    if (rainbows == 1 && rockets >= 1) return ItemType::RainbowRocket;
    if (bombs >= 2) return ItemType::GiantBomb;
    if (bombs == 1 && rockets >= 1) return ItemType::RocketBomb;
    if (rockets >= 2) return ItemType::RocketC;
    return item->itemType;
}

bool ItemFiring::HitListHas(const Cell& cell) const {
    return std::find(hitList.begin(), hitList.end(), &cell) != hitList.end();
}

bool ItemFiring::HitListHasCover(const void* cover) const {
    for (const Cell* cell : hitList) {
        if (cell->CoverObstacle == cover && cell->IsLocked()) return true;
    }
    return false;
}

// Compares pointers, so an obstacle that several cells point to is listed, and hit, once per
// firing.
bool ItemFiring::HitListHasObstacle(const void* obstacle) const {
    for (const Cell* cell : hitList) {
        if (cell->BlockObstacle == obstacle) return true;
    }
    return false;
}

// The sweep rule: what a rocket, bomb, combination or action item does in one visited cell, `t`
// seconds after the firing starts (an item reached may be given its own time `itemT`).
void ItemFiring::Sweep(Cell* cell, float t, float itemT) {
    if (!cell) return;
    // What lies on top takes the hit: first a cover, then an obstacle, and only then the block. A
    // cell whose cover is listed here keeps its block in this visit.
    if (cell->IsLocked() && !HitListHasCover(cell->CoverObstacle)) {
        cell->SetHitDelay(t);
        hitList.push_back(cell);
        return;
    }
    if (!cell->IsLocked() && cell->HasBlockObstacle() && !HitListHasObstacle(cell->BlockObstacle)) {
        cell->SetHitDelay(t);
        hitList.push_back(cell);
        return;
    }
    // Without this, a second visit to the same cell, as where the lines of RocketC cross, would
    // get past the cover already listed and take the block under it.
    if (HitListHas(*cell)) return;
    SolidBlock* block = cell->Block;
    if (!block || block->WillDestroy) return;
    Claim(*cell, t, itemT >= 0 ? itemT : t, true);
}

void ItemFiring::Claim(Cell& cell, float t, float itemT, bool popAsItem) {
    SolidBlock* block = cell.Block;
    // Marked before anything else, so that later visits, those of chained firings included, pass
    // this block by.
    block->WillDestroy = true;
    if (block->IsItem()) {
        // An item reached fires in the chain, at its own time.
        cell.SetHitDelay(itemT);
        // The item stays in its cell, unlike a plain block, because PerformItem returns at once
        // for an empty cell.
        fireList.push_back(&cell);
    } else {
        board.RemoveBlock(block);
        cell.Block = nullptr;
        block->AnimateBreak(D + t, false);
        broken.push_back(block);
    }
    if (cell.CoverPopsWithBlock()) cell.CoverObstacle->Hit(D + t, popAsItem, 0);
}

void ItemFiring::AfterSweep(ItemType fired) {
    // 1. Hits, from the last listed to the first.
    const bool isHammer = board.ActiveActionItem == UserItemType::Hammer;
    const bool resetDamage = !isActiveItem && (chained || isFireAll);
    for (auto it = hitList.rbegin(); it != hitList.rend(); ++it) {
        Cell& cell = **it;
        const float at = D + cell.HitDelay();
        if (cell.IsLocked()) {
            cell.CoverObstacle->Hit(at, true, -1);
        } else if (cell.HasBlockObstacle() && cell.BlockObstacle->ItemHitType() != HitType::None) {
            BlockObstacleImpl* obstacle = cell.BlockObstacle;
            obstacle->Hit(at, true, -1, resetDamage, isHammer);
            obstacle->AfterHit(cell, at);
            if (!obstacle->IsLive()) {
                board.RemoveObstacle(obstacle);
                // Cleared only if the cell still points to this obstacle, so a different one put
                // there meanwhile is kept.
                if (cell.BlockObstacle == obstacle) cell.BlockObstacle = nullptr;
            }
        }
    }

    // 2. Chain: the items reached fire, nearest in time first.
    if (fired != ItemType::RainbowRocket && fired != ItemType::RainbowBomb) ChainFireList();

    // 3. Broken blocks go to tractors of their colour.
    HandToTractors();
    // 4. The score bar follows.
    board.AnimateScoreBar(0.5f, D);
}

void ItemFiring::ChainFireList() {
    // Stable, so items reached at the same time fire in the order they were reached and the result
    // does not vary.
    std::stable_sort(fireList.begin(), fireList.end(),
                     [](const Cell* a, const Cell* b) { return a->HitDelay() < b->HitDelay(); });
    for (Cell* cell : fireList) {
        // The delay passed on counts from the same zero as D: with D = 0.5 and a hit delay of 0.7
        // the next item fires at 1.2. The call resolves that item's whole chain before the loop
        // goes on to the next one.
        board.PerformItem(cell, D + cell->HitDelay(), true, false, false);
        cell->ResetHitDelay();
    }
}

void ItemFiring::HandToTractors() {
    for (SolidBlock* block : broken)
        board.OfferToTractors(block->position, block->ColorIndex, block->BreakDelay);
}

}  // namespace pomerel

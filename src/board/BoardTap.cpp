// One tap, from acceptance to the board accepting the next one.
#include <algorithm>
#include <array>

#include "board/Board.h"
#include "obstacles/BlockObstacleImpl.h"
#include "obstacles/CoverObstacleImpl.h"

namespace pomerel {

namespace {

bool IsSweepTool(UserItemType type) {
    return type == UserItemType::Hammer || type == UserItemType::Horizontal || type == UserItemType::Vertical;
}

// Hammer and sweeps refuse an empty cell, an item, and an unhittable obstacle that nothing covers.
bool ToolRefuses(const Cell& cell) {
    if (cell.IsHole || cell.IsEmpty()) return true;
    if (cell.Block && cell.Block->IsItem()) return true;
    return !cell.IsLocked() && cell.HasBlockObstacle() && cell.BlockObstacle->ItemHitType() == HitType::None;
}

}  // namespace

TapOutcome Board::Touch(Cell& cell) {
    if (!Owns(cell)) return TapOutcome::Refuse(TapOutcome::Reason::NotOnBoard);
    if (!IsTouchable || !attempt.IsPlaying()) return TapOutcome::Refuse(TapOutcome::Reason::NotAccepting);
    const TapOutcome outcome = Classify(cell);
    if (outcome.Accepted()) {
        AttemptInput tap;
        tap.x = cell.IndexX;
        tap.y = cell.IndexY;
        tap.tool = ActiveActionItem;
        attempt.Record(tap);
    }
    // A tap that matches nothing still runs: the pieces there say so.
    tapTask = runner.Start(coTap(cell));
    return outcome;
}

TapOutcome Board::Classify(Cell& cell) {
    using Reason = TapOutcome::Reason;
    const UserItemType tool = ActiveActionItem;
    if (tool == UserItemType::Shuffle) {
        if (cell.IsHole) return TapOutcome::Refuse(Reason::NotOnBoard);
        return {TapOutcome::Kind::ActionItemUsed, Reason::None, tool};
    }
    if (IsSweepTool(tool)) {
        if (ToolRefuses(cell)) return TapOutcome::Refuse(Reason::ToolRefused);
        return {TapOutcome::Kind::ActionItemUsed, Reason::None, tool};
    }
    if (cell.IsHole) return TapOutcome::Refuse(Reason::NotOnBoard);
    if (!cell.Block || !FindGroup(cell)) return TapOutcome::Refuse(Reason::NoGroup);
    if (cell.Block->IsItem()) return {TapOutcome::Kind::ItemFired, Reason::None, UserItemType::None};
    return {TapOutcome::Kind::GroupCleared, Reason::None, UserItemType::None};
}

bool Board::WouldMatch(const Cell& cell) {
    if (!IsTouchable || !attempt.IsPlaying()) return false;
    if (ActiveActionItem == UserItemType::Shuffle) return !cell.IsHole;
    if (IsSweepTool(ActiveActionItem)) return !ToolRefuses(cell);
    return cell.Block && FindGroup(cell);
}

Task Board::coTap(Cell& cell) {
    // 1. A new move: every obstacle takes its per-move hits afresh.
    for (auto* obstacle : blockObstacles) obstacle->ResetDamage(0);
    moveMarks.clear();
    SolidBlock* tapped = cell.Block;
    bool matched = false;
    const UserItemType tool = ActiveActionItem;

    // 2. An armed action item.
    if (tool == UserItemType::Shuffle) {
        if (cell.IsHole) co_return;
        ShuffleBlocks(true);
        ++attempt.Used.ActionShuffle;
        OnActionItemPerform.Raise(UserItemType::Shuffle);
        ActiveActionItem = UserItemType::None;
        co_return;
    }
    if (IsSweepTool(tool)) {
        if (ToolRefuses(cell)) co_return;
        cellGroups.assign(1, CellGroup::OfOne(cells.data(), cell.IndexX + 9 * cell.IndexY));
    }

    if (tapped || tool != UserItemType::None) {
        // 4. A new move: no hit has stopped the spreading yet.  The group of the tapped cell.
        heldSteps = {};
        CellGroup* group = FindGroup(cell);
        if (group) {
            matched = true;
            IsTouchable = false;
            if (IsSweepTool(tool)) {
                // 5. An action item: no move is counted.
                PerformItem(&cell, 0, false, false, true);
                if (tool == UserItemType::Vertical) ++attempt.Used.ActionRocketV;
                if (tool == UserItemType::Horizontal) ++attempt.Used.ActionRocketH;
                if (tool == UserItemType::Hammer) ++attempt.Used.ActionHammer;
                OnActionItemPerform.Raise(tool);
                co_await Delay(itemDuration);
            } else if (tapped->IsItem()) {
                // 6. An item fires, with everything touching it.
                ++attempt.UserMoved;
                OnMoveCountChanged.Raise(attempt.MoveLeft());
                PerformItem(&cell, 0, false, false, false);
                co_await Delay(itemDuration);
            } else {
                // 7. A group of ordinary blocks.
                ++attempt.UserMoved;
                OnMoveCountChanged.Raise(attempt.MoveLeft());
                bool madeItem = false;
                ClearGroup(*group, cell, tapped->ColorIndex, madeItem);
                co_await Delay(madeItem ? 0.6 : 0.2);
            }

            // 8. Settle.
            co_await coSettle();
            // 9. Full tractors drive, the last listed first.
            co_await coDriveTractors();
            // 10. Jumping rabbits climb; the board falls again without waiting for it.
            if (ClimbRabbits()) {
                co_await Delay(0.3);
                Falldown(true);
            }
            // 11. What grows and what moves at the end of the move: a block obstacle spreads, then a
            // cover, then the warping pieces jump and the board settles again.
            Spread(MoveEndStep::SpreadBlock);
            Spread(MoveEndStep::SpreadCover);
            if (Warp()) {
                co_await Delay(0.5);
                co_await Delay(Falldown(true));
                if (MakeBlocks()) co_await Delay(Falldown(true));
            }
            AnimateScoreBar(0.5f, 0);
            // The goals are looked at once everything the move broke has counted: a far block of a
            // rocket may break after the board has settled.
            co_await coAwaitPendingBreaks();
            FinishMove();
        }
        // 12. Upkeep after a move that did something.
        if (matched) {
            EndOfMoveUpkeep();
        } else if (tapped) {
            tapped->AnimateNothing();
        }
        ActiveActionItem = UserItemType::None;
    }
    // 13. A tap that did nothing: the pieces on the cell say so.
    if (!matched) {
        if (cell.HasBlockObstacle()) cell.BlockObstacle->AnimateNothing();
        if (cell.HasCoverObstacle()) cell.CoverObstacle->AnimateNothing();
    }
}

Task Board::coAwaitPendingBreaks() {
    while (pendingTimers > 0) co_await Delay(std::max(0.0, lastPendingAt - Clock().Now()));
}

void Board::FinishMove() {
    if (!MakeBlockGroups()) {
        if (CanShuffle()) {
            ShuffleBlocks(true);
        } else {
            // Taken before the goals are looked at: the screen ends the level.
            NoShuffle();
            return;
        }
    }
    if (attempt.missions.SummaryAll() < 1) {
        Win();
    } else if (attempt.MoveLeft() > 0) {
        // A level given no moves at all (a move limit of 0 from remote configuration) ends after its
        // one tap instead of counting on below zero for ever.
        IsTouchable = true;
    } else {
        OnNoMoves.Raise();
        Lose();
    }
}

void Board::NoShuffle() {
    IsTouchable = false;
    OnNoShuffle.Raise();
}

Task Board::coSettle() {
    float d = Falldown(true);
    if (MakeBlocks()) d = std::max(d, Falldown(true));
    co_await Delay(d);
    co_await coCheckFalldownObstacle();
    std::stable_sort(fireItems.begin(), fireItems.end(), [](const SolidBlock* a, const SolidBlock* b) {
        return a->IndexY != b->IndexY ? a->IndexY > b->IndexY : a->IndexX < b->IndexX;
    });
    co_await coPerformItemList();
    if (MakeBlocks()) co_await Delay(Falldown(true));
}

void Board::ClearGroup(const CellGroup& members, Cell& tapped, int color, bool& madeItem) {
    // The group breaks row by row from the bottom, each row in the group's own order: sorted by
    // counting its cells a row (a sort that keeps the order of equals, with no buffer to allocate).
    std::vector<Cell*>& group = clearing;
    const int n = static_cast<int>(members.size());
    std::array<int, 10> rowStart{};
    for (const Cell* cell : members) ++rowStart[static_cast<size_t>(cell->IndexY + 1)];
    for (size_t row = 1; row < rowStart.size(); ++row) rowStart[row] += rowStart[row - 1];
    group.resize(static_cast<size_t>(n));
    for (Cell* cell : members) group[static_cast<size_t>(rowStart[static_cast<size_t>(cell->IndexY)]++)] = cell;
    const Vector2 target =
        tapped.Block ? tapped.Block->position : Item::CellPosition(tapped.IndexX, tapped.IndexY);
    if (n >= 5) {
        for (Cell* cell : group) {
            presenter->ShowTrail("EFFECT_BLOCK_OUTLINE", cell->Block->position, target, 0.4, 0);
        }
    }

    bool hitSound = false;
    std::vector<Cell*>& neighbours = hitBeside;
    neighbours.clear();
    for (Cell* cell : group) {
        SolidBlock* block = cell->Block;
        RemoveBlock(block);
        cell->Block = nullptr;
        if (cell->CoverPopsWithBlock()) {
            cell->CoverObstacle->Hit(0, false, 0);
            hitSound = true;
        }
        // A tractor of the group's colour collects the block.
        OfferToTractors(block->position, color, block->BreakDelay);
        if (n >= 5) {
            block->View().BringToFront();
            block->View().MoveTo(target, 0.4, PieceEase::InBack, 0);
            // Each dies as it arrives, in the group's order.  On a board without obstacles nothing
            // else is scheduled while the group clears, so one delayed call does for them all.
            if (pieces.empty()) {
                arriving.push_back(block);
            } else {
                Later(0.4f, [block] { block->Die(0, false); });
            }
        } else {
            block->AnimateBreak(0, false);
        }
        // Only obstacles and covers react to a match beside them, and every one was made by this
        // board: without any, there is nothing to look at.
        if (pieces.empty()) continue;
        for (Cell* next : GetAroundCells(*cell)) {
            // The cover or the obstacle beside the block says whether a match of this colour hits it.
            const bool hit = next->IsLocked() ? next->CoverObstacle->ReactsToMatchBeside(*next, color)
                                              : next->HasBlockObstacle() &&
                                                    next->BlockObstacle->ReactsToMatchBeside(color);
            if (hit) neighbours.push_back(next);
        }
    }

    if (!arriving.empty()) {
        Later(0.4f, [this] {
            for (SolidBlock* block : arriving) block->Die(0, false);
            arriving.clear();
        });
    }

    // The item the group leaves on the tapped cell, shown once the blocks have flown in.
    ItemType made = ItemType::None;
    if (n >= 9) {
        made = ItemType::Rainbow;
    } else if (n >= 7) {
        made = ItemType::Bomb;
    } else if (n >= 5) {
        made = attempt.random.Range(0, 100) < 50 ? ItemType::RocketH : ItemType::RocketV;
    }
    madeItem = made != ItemType::None;
    if (madeItem) {
        SolidBlock* item = NewBlock(made, made == ItemType::Rainbow ? color : 0);
        PlaceBlock(item, tapped);
        item->View().SetVisible(false, 0);
        item->View().SetVisible(true, 0.4);
    }

    for (auto it = neighbours.rbegin(); it != neighbours.rend(); ++it) HitNeighbour(**it, color, hitSound);
    if (!hitSound) presenter->PlaySound("BLOCK", 0);
}

void Board::HitNeighbour(Cell& cell, int color, bool& hitSound) {
    if (cell.IsLocked()) {
        cell.CoverObstacle->Hit(0, false, color);
        hitSound = true;
        return;
    }
    if (!cell.HasBlockObstacle()) return;
    BlockObstacleImpl* obstacle = cell.BlockObstacle;
    obstacle->Hit(0, false, color, false, false);
    obstacle->AfterHit(cell, 0);
    if (!obstacle->IsLive()) {
        RemoveObstacle(obstacle);
        if (cell.BlockObstacle == obstacle) cell.BlockObstacle = nullptr;
    }
}

void Board::EndOfMoveUpkeep() {
    // Each piece once, in the order of its first cell (a larger piece is seen from all its cells).
    std::vector<BlockObstacleImpl*>& seen = upkept;
    seen.clear();
    // Obstacles are made for this board: without any, no cell has one to look at.
    if (pieces.empty()) return;
    for (auto& cell : cells) {
        if (!cell.HasBlockObstacle()) continue;
        BlockObstacleImpl* obstacle = cell.BlockObstacle;
        if (std::find(seen.begin(), seen.end(), obstacle) != seen.end()) continue;
        seen.push_back(obstacle);
        obstacle->EndOfMove();
    }
}

}  // namespace pomerel

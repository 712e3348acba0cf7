// The end of a level: win, loss, extra moves, free items, and show time.
#include <algorithm>

#include <cstdint>

#include "board/Board.h"
#include "device/KelMisc.h"
#include "foundation/Define.h"

namespace pomerel {

void Board::Win() {
    // A second call, or one after a loss, stops here, so the score is added and the attempt ended
    // only once.
    if (!attempt.IsPlaying()) return;
    // The last points the level can gain: the moves left (none when a level without moves was won
    // by its one tap, never a deduction).
    attempt.AddScore(static_cast<int32_t>(
        std::min<int64_t>(std::max(0, attempt.MoveLeft()) * int64_t{Define::MOVE_COUNT_SCORE}, INT32_MAX)));
    attempt.GameState = ::pomerel::GameState::Win;
    UngroupBlocks();
    // The books (stage record, reached level, sync, reports) are kept by whoever shows the board.
    EndAttempt();

    // Without moves left there is nothing to show, yet the end is still raised, so listeners can
    // wait for it after either kind of win.
    if (attempt.MoveLeft() <= 0) {
        OnShowTimeEnd.Raise();
    } else {
        OnShowTimeBegin.Raise();
        PerformShowTime();
    }
}

void Board::Lose() {
    if (!attempt.IsPlaying()) return;
    attempt.GameState = ::pomerel::GameState::Lose;
    UngroupBlocks();
    EndAttempt();
}

void Board::EndAttempt() {
    if (OnAttemptEnd.HasListeners()) OnAttemptEnd.Raise(attempt.Result());
}

void Board::ExtraMove(int32_t moves) {
    attempt.Record({.kind = AttemptInput::Kind::ExtraMove, .moves = moves});
    // Added in 64 bits and capped, so a huge total stays at INT32_MAX. Zero or fewer moves leave
    // the count alone, but play resumes all the same.
    if (moves > 0)
        attempt.ExtraMove =
            static_cast<int32_t>(std::min<int64_t>(int64_t{attempt.ExtraMove} + moves, INT32_MAX));
    // Undoes a loss: the state is set back first, then the groups that Lose cleared are built
    // again.
    attempt.GameState = ::pomerel::GameState::Playing;
    IsTouchable = true;
    MakeBlockGroups();
    // The move counter shows the moves just added.
    OnMoveCountChanged.Raise(attempt.MoveLeft());
}

void Board::AddFreeBoost(ItemType itemType) {
    // Recorded before the random draw, and even when no block is free to change.
    attempt.Record({.kind = AttemptInput::Kind::FreeBoost, .item = itemType});
    std::vector<Cell*> free;
    for (auto& cell : cells) {
        if (cell.Block && !cell.Block->IsItem() && !cell.Block->WillDestroy) free.push_back(&cell);
    }
    if (free.empty()) return;
    Cell& cell = *free[attempt.random.Range(0, static_cast<int>(free.size()))];
    MakeAsItem(cell, itemType, 0);
    presenter->PlaySound("TRAIL_EFFECT", 0);
    Later(static_cast<float>(Timeline::kFrame), [this] { MakeBlockGroups(); });
}

void Board::PerformShowTime() {
    // Set before the coroutine starts, so a skip is accepted from the first moment.
    inShowTime = true;
    runner.Start(coPerformShowTime());
}

void Board::SkipShowTime() {
    // Show time ends once: a skip after its end, or a second skip, changes nothing.
    if (!inShowTime || isShowTimeSkip) return;
    attempt.Record({.kind = AttemptInput::Kind::SkipShowTime});
    inShowTime = false;
    // The coroutine looks at this flag after its waits and returns without raising the end, which
    // is raised here instead.
    isShowTimeSkip = true;
    AnimateScoreBar(0.3f, 0);
    OnShowTimeEnd.Raise();
}

// Turns the moves left into rockets on randomly chosen ordinary blocks, one move each, then fires
// them together with the items already on the board.
Task Board::coPerformShowTime() {
    const Vector2 origin = moveCounterPosition;
    co_await Delay(2.0);
    if (isShowTimeSkip) co_return;

    for (auto& cell : cells) {
        if (cell.Block && cell.Block->IsItem() && !cell.Block->WillDestroy) fireItems.push_back(cell.Block);
    }
    std::vector<Cell*> targets;
    for (auto& cell : cells) {
        if (cell.Block && !cell.Block->IsItem() && !cell.Block->WillDestroy) targets.push_back(&cell);
    }
    KelMisc::Shuffle(targets, attempt.random);
    const int n = static_cast<int>(targets.size());
    // The step shrinks with the number of candidate blocks, not of moves: up to 10 keep 0.45 s, 60
    // give 0.075 s. The test on n avoids dividing by zero.
    const float step = n > 0 ? std::min(4.5f / n, 0.45f) : 0.45f;
    const int moves = attempt.MoveLeft();
    float t = 0.25f;
    for (int b = 0; b < n && b < moves; ++b, t += step) {
        Cell& cell = *targets[b];
        const Vector2 at = Item::CellPosition(cell.IndexX, cell.IndexY);
        // The old block goes later the farther it is from the counter: at 200 units the flight
        // adds 0.11 s, so the first one dies at 0.25 + 0.6 + 0.11 = 0.96 s.
        const float delay = t + 0.6f + (at - origin).Length() * 0.00055f;
        SolidBlock* target = cell.Block;
        // The model changes now for all the rockets; only the pictures follow the delays.
        target->WillDestroy = true;
        RemoveBlock(target);
        cell.Block = nullptr;
        target->AnimateDisappear(delay - 0.5f);
        target->Die(delay, true);

        SolidBlock* rocket =
            NewBlock(attempt.random.Range(0, 100) < 50 ? ItemType::RocketH : ItemType::RocketV, 0);
        PlaceBlock(rocket, cell);
        // Hidden until its trail lands, 0.5 s after t.
        rocket->View().SetVisible(false, 0);
        fireItems.push_back(rocket);
        cell.SetHitDelay(delay + 1);

        const int shown = moves - 1 - b;
        Later(t, [this, shown, origin, at, rocket] {
            // Steps already queued when a skip comes must show nothing.
            if (isShowTimeSkip) return;
            presenter->ShowMoveCount(shown, 0);
            presenter->ShowTrail("EFFECT_TRAIL", origin, at, 0.5, 0);
            presenter->PlaySound("TRAIL_EFFECT", 0);
            rocket->View().SetVisible(true, 0.5);
        });
    }
    AnimateScoreBar(t, 0);
    // Firing order: higher rows first, and left to right within a row.
    std::stable_sort(fireItems.begin(), fireItems.end(), [](const SolidBlock* a, const SolidBlock* b) {
        return a->IndexY != b->IndexY ? a->IndexY > b->IndexY : a->IndexX < b->IndexX;
    });
    // With 3 rockets at a step of 0.075 s, t has reached 0.475, so the wait is 1.475 s.
    co_await Delay(t + 1.0);
    if (isShowTimeSkip) co_return;
    co_await coPerformItemList();
    if (MakeBlocks()) Falldown(true);
    // A skip while the items fired has already raised the end; the board is still refilled above,
    // but the end is not raised twice.
    if (isShowTimeSkip) co_return;
    inShowTime = false;
    OnShowTimeEnd.Raise();
}

}  // namespace pomerel

#include "board/Board.h"

#include <algorithm>

#include "device/KelMisc.h"
#include "level/LevelManager.h"
#include "obstacles/BlockObstacleImpl.h"
#include "obstacles/CoverObstacleImpl.h"

namespace pomerel {

Board::Board(const LevelModel& levelModel, Attempt play, BoardPresenter* p)
    : level(levelModel),
      attempt(std::move(play)),
      presenter(p ? p : &defaultPresenter),
      usableColors(level.UsableColors()) {
    if (!attempt.timeline) attempt.timeline = &Timeline::Main();
    for (int x = 0; x < 9; ++x) columnKinds[static_cast<size_t>(x)] = LevelManager::ColumnKinds(level, x);
    touchSubscription = OnCellTouched.Subscribe([this](Cell& cell) {
        // Only cells of this board are ours.
        if (Owns(cell)) Touch(cell);
    });
}

Board::~Board() {
    touchSubscription.Reset();
    runner.StopAll();
    for (auto id : timers) Clock().Cancel(id);
}

Cell* Board::GetCell(int x, int y) {
    if (x < 0 || x >= 9 || y < 0 || y >= 9) return nullptr;
    return GetCell(x + 9 * y);
}

void Board::Later(float delay, std::function<void()> fn) {
    if (delay <= 0) {
        fn();
        return;
    }
    ++pendingTimers;
    lastPendingAt = std::max(lastPendingAt, Clock().Now() + delay);
    // The call waits in a slot of the board's own, so what the timeline holds is small enough to be
    // kept without an allocation of its own (a board makes thousands of these a level).
    size_t slot;
    if (freeSlots.empty()) {
        slot = laterCalls.size();
        laterCalls.push_back(std::move(fn));
    } else {
        slot = freeSlots.back();
        freeSlots.pop_back();
        laterCalls[slot] = std::move(fn);
    }
    timers.push_back(Clock().After(delay, [this, slot] {
        std::function<void()> call = std::move(laterCalls[slot]);
        laterCalls[slot] = nullptr;
        freeSlots.push_back(slot);
        call();
        // Forget the ids once nothing of ours is pending, so the list stays short.
        if (--pendingTimers == 0) timers.clear();
    }));
}

void Board::AnimateScoreBar(float duration, float delay) {
    Later(delay, [this, duration, delay] {
        if (attempt.score.AnimateScoreBar() && OnScoreBarMoved.HasListeners())
            OnScoreBarMoved.Raise(attempt.score.scoreBar.fill, duration, delay);
    });
}

void Board::CountForGoal(const Item& piece, Vector3 from, MissionType goal, float delay, bool fly) {
    auto& missions = attempt.missions;
    const int before = missions.CountOne(goal);
    // The pieces that work towards a goal stop once it is complete (the egg rabbits), a moment after
    // the last icon has set off.
    if (before == 1) {
        for (BlockObstacleImpl* obstacle : blockObstacles) {
            if (obstacle->SleepsWhenComplete() == goal) obstacle->Sleep(delay + 0.5f);
        }
    }
    if (OnItemDie.HasListeners()) OnItemDie.Raise(from, goal, delay, fly);
    attempt.AddScore(piece.Score());
}

int Board::RandomColor() {
    // The level manager's draw, over the colours read once when the board was made.
    if (usableColors.empty()) return LevelManager::RandomColor(level, attempt.random);
    return usableColors[KelMisc::ShuffledFirst(usableColors.size(), attempt.random)];
}

SolidBlock* Board::NewBlock(ItemType type, int color) {
    SolidBlock* raw = blockStore.Make(type);
    raw->context = this;
    raw->animator = presenter->CreateView(*raw);
    raw->ColorIndex = color;
    if (raw->animator) raw->SetColor(color);
    return raw;
}

SolidBlock* Board::SpawnBlock(Cell& cell, ItemType type, int color) {
    SolidBlock* block = NewBlock(type, color);
    PlaceBlock(block, cell);
    return block;
}

BlockObstacleImpl* Board::Adopt(std::unique_ptr<BlockObstacleImpl> obstacle) {
    BlockObstacleImpl* raw = obstacle.get();
    raw->context = this;
    raw->animator = presenter->CreateView(*raw);
    pieces.push_back(std::move(obstacle));
    return raw;
}

CoverObstacleImpl* Board::Adopt(std::unique_ptr<CoverObstacleImpl> cover) {
    CoverObstacleImpl* raw = cover.get();
    raw->context = this;
    raw->animator = presenter->CreateView(*raw);
    pieces.push_back(std::move(cover));
    return raw;
}

void Board::PlaceBlock(SolidBlock* block, Cell& cell) {
    PlaceBlock(block, cell, Item::CellPosition(cell.IndexX, cell.IndexY));
}

void Board::PlaceBlock(SolidBlock* block, Cell& cell, Vector2 shownAt) {
    block->listIndex = static_cast<int>(blocks.size());
    blocks.push_back(block);
    cell.Block = block;
    block->IndexX = cell.IndexX;
    block->IndexY = cell.IndexY;
    block->position = shownAt;
    block->View().Place(shownAt);
}

void Board::RemoveBlock(SolidBlock* block) {
    // The last block takes the removed one's place: only the first two blocks' order is read, while
    // the level opens, before any block has gone.
    const int index = block->listIndex;
    if (index < 0) return;
    fallColumns |= 1u << block->IndexX;
    refillColumns |= 1u << block->IndexX;
    SolidBlock* last = blocks.back();
    blocks[static_cast<size_t>(index)] = last;
    last->listIndex = index;
    blocks.pop_back();
    block->listIndex = -1;
}

void Board::RemoveObstacle(BlockObstacleImpl* obstacle) {
    auto it = std::find(blockObstacles.begin(), blockObstacles.end(), obstacle);
    if (it != blockObstacles.end()) blockObstacles.erase(it);
}

void Board::DetachObstacle(BlockObstacleImpl* obstacle) {
    RemoveObstacle(obstacle);
    for (auto& cell : cells) {
        if (cell.BlockObstacle == obstacle) cell.BlockObstacle = nullptr;
    }
}

}  // namespace pomerel

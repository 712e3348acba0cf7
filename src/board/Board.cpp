#include "board/Board.h"

#include <algorithm>

#include "data/GameData.h"
#include "obstacles/BlockObstacleImpl.h"
#include "obstacles/CoverObstacleImpl.h"

namespace pomerel {

EventChannel<> Board::OnGameBegin;
EventChannel<int> Board::OnMoveCountChanged;
EventChannel<> Board::OnNoMoves;
EventChannel<> Board::OnNoShuffle;
EventChannel<> Board::OnShowTimeBegin;
EventChannel<> Board::OnShowTimeEnd;
EventChannel<> Board::ShakeByHammer;
EventChannel<> Board::ShakeByBomb;
EventChannel<> Board::ShakeByGiantBomb;
EventChannel<> Board::ShakeByRocketBomb;
EventChannel<Vector3> Board::ShakeBySuperBomb;
EventChannel<UserItemType> Board::OnActionItemPerform;

Board::Board(BoardPresenter* p) : presenter(p ? p : &defaultPresenter) {
    touchSubscription = Cell::OnCellTouched.Subscribe([this](Cell& cell) {
        // Only cells of this board are ours.
        if (!cells.empty() && &cell >= cells.data() && &cell < cells.data() + cells.size()) Touch(cell);
    });
}

Board::~Board() {
    touchSubscription.Reset();
    runner.StopAll();
    for (auto id : timers) Timeline::Main().Cancel(id);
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
    timers.push_back(Timeline::Main().After(delay, [this, fn = std::move(fn)] {
        fn();
        // Forget the ids once nothing of ours is pending, so the list stays short.
        if (--pendingTimers == 0) timers.clear();
    }));
}

SolidBlock* Board::NewBlock(ItemType type, int color) {
    auto block = std::make_unique<SolidBlock>(type);
    SolidBlock* raw = block.get();
    raw->board = this;
    raw->animator = presenter->CreateView(*raw);
    raw->ColorIndex = color;
    if (raw->animator) raw->SetColor(color);
    pieces.push_back(std::move(block));
    return raw;
}

BlockObstacleImpl* Board::Adopt(std::unique_ptr<BlockObstacleImpl> obstacle) {
    BlockObstacleImpl* raw = obstacle.get();
    raw->board = this;
    raw->animator = presenter->CreateView(*raw);
    pieces.push_back(std::move(obstacle));
    return raw;
}

CoverObstacleImpl* Board::Adopt(std::unique_ptr<CoverObstacleImpl> cover) {
    CoverObstacleImpl* raw = cover.get();
    raw->board = this;
    raw->animator = presenter->CreateView(*raw);
    pieces.push_back(std::move(cover));
    return raw;
}

void Board::PlaceBlock(SolidBlock* block, Cell& cell) {
    blocks.push_back(block);
    cell.Block = block;
    block->IndexX = cell.IndexX;
    block->IndexY = cell.IndexY;
    block->position = Item::CellPosition(cell.IndexX, cell.IndexY);
    block->View().Place(block->position);
}

void Board::RemoveBlock(SolidBlock* block) {
    auto it = std::find(blocks.begin(), blocks.end(), block);
    if (it != blocks.end()) blocks.erase(it);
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

void Board::TakeStock(UserItemType type) {
    auto& data = GameData::Instance();
    data.SetItemCount(type, data.ItemCount(type) - 1);
}

}  // namespace pomerel

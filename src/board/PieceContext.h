#pragma once

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "board/LevelTypes.h"
#include "board/MoveEndStep.h"
#include "foundation/Enums.h"
#include "foundation/Vector.h"

namespace pomerel {

class BlockObstacleImpl;
class BoardPresenter;
class Cell;
class CoverObstacleImpl;
class Item;
class Random;
class SolidBlock;

// The orthogonal neighbours of a cell inside the board: left, right, below, above.
struct CellsAround {
    std::array<Cell*, 4> cell{};
    int count = 0;
    Cell** begin() { return cell.data(); }
    Cell** end() { return cell.data() + count; }
};

// What a piece may ask of the board it stands on.  Obstacle kinds see only this, never the board:
// later calls on the attempt's clock, the presenter, their cells and neighbours, spawning a block,
// counting for a goal, and the attempt's random source.
class PieceContext {
public:
    virtual ~PieceContext() = default;

    // Runs fn `delay` seconds from now (at once for 0 or less); cancelled when the board goes away.
    virtual void Later(float delay, std::function<void()> fn) = 0;
    virtual BoardPresenter& Presenter() = 0;
    // The board's own offset (it is centred on its playable cells), to turn board units into world units.
    virtual Vector2 Origin() const = 0;
    virtual Cell* CellAt(int x, int y) = 0;
    virtual CellsAround Neighbours(const Cell& cell) = 0;
    // A new ordinary block (type None) or item on an empty cell, shown at once.
    virtual SolidBlock* SpawnBlock(Cell& cell, ItemType type, int color) = 0;
    // The one path by which a removed piece counts: lowers the goal at once (while it is above 0),
    // tells the screen where its icon flies from, and adds the piece's score.
    virtual void CountForGoal(const Item& piece, Vector3 from, MissionType goal, float delay, bool fly) = 0;
    virtual int GoalLeft(MissionType goal) const = 0;
    virtual bool HasColorGoal(int color) const = 0;
    // The attempt's random source: every draw of the model comes from it.
    virtual Random& Draws() = 0;

    // Every cell of the board in index order (makers look over the whole board for a target).
    virtual std::span<Cell> AllCells() = 0;
    // Claims the cell's block and takes it off the board (it counts for nothing); the caller shows it go.
    virtual SolidBlock* TakeBlock(Cell& cell) = 0;
    // Puts a piece made during play on the empty cell: the board owns it, lists it and gives it a view.
    virtual BlockObstacleImpl* PlaceObstacle(Cell& cell, std::unique_ptr<BlockObstacleImpl> piece) = 0;
    // Lays a cover made during play over the cell (which has no live cover): owned, with a view.
    virtual CoverObstacleImpl* PlaceCover(Cell& cell, std::unique_ptr<CoverObstacleImpl> cover) = 0;
    // Pieces made for the goal since the level started (built, dropped in or spawned).
    virtual int Made(MissionType goal) const = 0;
    // The goal's count as the level defines it, 0 when the level does not ask for it.
    virtual int LevelTarget(MissionType goal) const = 0;
    // Raises the goal now (a piece to collect was made) and its shown count after `delay`.
    virtual void RaiseGoal(MissionType goal, int value, float delay) = 0;
    // Every maker of pieces for the goal falls asleep, shown after `delay`.
    virtual void SleepMakers(MissionType goal, float delay) = 0;
    // A hit this move stops that end-of-move step (a mud destroyed, a vine hit).
    virtual void HoldMoveEnd(MoveEndStep step) = 0;
    // The level's usable colours, in the level's order (colour changers walk through them).
    virtual std::vector<int> UsableColors() const = 0;
    // A colour drawn from the level's colours by their weights (a paint that takes a colour).
    virtual int LevelRandomColor() = 0;
    // Marks that a piece of that kind had this move's hit that matters to its kind (a mud killed);
    // the marks are cleared at the start of every move.
    virtual void MarkThisMove(BlockLayerType kind) = 0;
    virtual bool MarkedThisMove(BlockLayerType kind) const = 0;
    // After `delay`, a new power item on the cell, replacing its block and block obstacle (a gift).
    virtual void MakeAsItem(Cell& cell, ItemType itemType, float delay) = 0;
    // The attempt's clock now, in virtual seconds (for pieces that count down to a moment).
    virtual double Now() const = 0;
};

}  // namespace pomerel

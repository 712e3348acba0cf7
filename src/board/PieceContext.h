#pragma once

#include <array>
#include <functional>

#include "board/LevelTypes.h"
#include "foundation/Enums.h"
#include "foundation/Vector.h"

namespace pomerel {

class BoardPresenter;
class Cell;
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
    // The attempt's clock now, in virtual seconds (for pieces that count down to a moment).
    virtual double Now() const = 0;
};

}  // namespace pomerel

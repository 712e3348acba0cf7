#pragma once

#include <memory>

#include "board/LevelTypes.h"
#include "board/PieceContext.h"
#include "board/PieceKind.h"
#include "board/PieceView.h"
#include "foundation/Enums.h"
#include "foundation/Vector.h"

namespace pomerel {

// The base of every piece on the board: blocks, items, block obstacles and covers.  It carries the
// piece's cell, colour, move flag and per-move hit count, and the properties through which the board
// asks any piece how it behaves.
class Item {
public:
    static constexpr float kCellSize = 68.0f;

    Item() = default;
    virtual ~Item() = default;
    Item& operator=(const Item&) = delete;

    int IndexX = 0;
    int IndexY = 0;
    bool IsMoved = false;
    int Damaged = 0;
    int ColorIndex = 0;
    // Where the model last put the piece's picture, in board units (the start of its next fall).
    Vector2 position;

    // Played when a tap on the piece has no effect.
    virtual void AnimateNothing() {}
    virtual Vector2Int Size() const { return {1, 1}; }
    virtual bool IsFixed() const { return false; }
    virtual HitType ItemHitType() const { return HitType::None; }
    virtual ClearType ItemClearType() const { return ClearType::None; }
    virtual int NormalHitLimit() const { return 1; }
    virtual int PowerHitDamage() const { return 1; }
    virtual void SetColor(int colorIndex) { ColorIndex = colorIndex; }
    virtual int Score() const { return 500; }
    // What the piece is, for the view's art table.
    virtual PieceKind Kind() const = 0;

    bool IsColored() const { return ColorIndex > 0; }
    // The position of the piece's own cell on the board.
    Vector2 FixedLocalPosition() const { return CellPosition(IndexX, IndexY); }
    // The same point in world units (the board is centred on its playable cells).
    Vector3 FixedPosition() const;
    static Vector2 CellPosition(int x, int y) { return {(x - 4) * kCellSize, (y - 4) * kCellSize}; }

    // The one path by which a removed piece counts: lowers the goal in the model at once, tells the
    // screen where its icon flies from, and adds the piece's Score to the level score.
    void DecreaseGoal(Vector3 startPosition, MissionType missionType, float delay, bool flyAnim);

    // The piece's picture; a null view when nothing draws it.
    PieceView& View() { return animator ? *animator : nullView; }
    std::unique_ptr<PieceView> animator;
    // The board the piece stands on, as the piece may see it.
    PieceContext* context = nullptr;

protected:
    // A copy for a forked board: the same state, no picture and no board yet.
    Item(const Item& other)
        : IndexX(other.IndexX),
          IndexY(other.IndexY),
          IsMoved(other.IsMoved),
          Damaged(other.Damaged),
          ColorIndex(other.ColorIndex),
          position(other.position) {}

private:
    // The view of every piece nothing draws: it does nothing (one for all, made before anything runs).
    static inline PieceView nullView;
};

}  // namespace pomerel

#pragma once

#include "foundation/EventChannel.h"

namespace pomerel {

class SolidBlock;
class BlockObstacleImpl;
class CoverObstacleImpl;

// One of the board's 81 cells with its three slots: a block, a block obstacle (every cell of a
// larger obstacle refers to the same one) and a cover.
class Cell {
public:
    // Raised when the player taps a cell (press and release on it); the board listens while shown.
    static EventChannel<Cell&> OnCellTouched;

    Cell(int x, int y) : IndexX(x), IndexY(y) {}

    int IndexX;
    int IndexY;
    SolidBlock* Block = nullptr;
    BlockObstacleImpl* BlockObstacle = nullptr;
    CoverObstacleImpl* CoverObstacle = nullptr;
    bool IsHole = false;
    // A fall into this cell is being shown until this virtual time.
    double fallUntil = -1;
    bool IsFalldown() const;

    bool HasBlock() const { return Block != nullptr; }
    bool HasBlockObstacle() const;
    bool HasCoverObstacle() const;
    bool IsEmpty() const { return !HasBlock() && !HasBlockObstacle(); }
    // A bubble is attached, live or not.
    bool HasBubble() const;
    bool HasJail() const;
    bool HasMetalJail() const;
    bool HasVine() const;
    // A live jail, metal jail or vine: the block is held and cannot be matched, moved or broken.
    bool IsLocked() const;

    // The earliest pending hit of the current move; 0 means none.
    float HitDelay() const { return hitDelay; }
    void SetHitDelay(float value) {
        hitDelay = hitDelay <= 0 ? value : (value < hitDelay ? value : hitDelay);
    }
    void ResetHitDelay() { hitDelay = 0; }

    // Attach a cover unless the cell already has a live one.
    void AddBubble(CoverObstacleImpl* bubble) { AddCover(bubble); }
    void AddJail(CoverObstacleImpl* jail) { AddCover(jail); }
    void AddMetalJail(CoverObstacleImpl* jail) { AddCover(jail); }
    void AddVine(CoverObstacleImpl* vine) { AddCover(vine); }

private:
    void AddCover(CoverObstacleImpl* cover);
    bool HasLiveCover(int kind) const;
    float hitDelay = 0;
};

}  // namespace pomerel

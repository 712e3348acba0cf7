#pragma once

namespace pomerel {

class SolidBlock;
class BlockObstacleImpl;
class CoverObstacleImpl;

// One of the board's 81 cells with its three slots: a block, a block obstacle (every cell of a
// larger obstacle refers to the same one) and a cover.
class Cell {
public:
    Cell(int x, int y) : IndexX(x), IndexY(y) {}

    int IndexX;
    int IndexY;
    SolidBlock* Block = nullptr;
    BlockObstacleImpl* BlockObstacle = nullptr;
    CoverObstacleImpl* CoverObstacle = nullptr;
    bool IsHole = false;
    // A fall into this cell is being shown until this virtual time (Board::IsFalldown).
    double fallUntil = -1;

    bool HasBlock() const { return Block != nullptr; }
    // These are asked for every cell many times a move: the common empty slot is answered here.
    bool HasBlockObstacle() const { return BlockObstacle && BlockObstacleLive(); }
    bool HasCoverObstacle() const { return CoverObstacle && CoverLive(); }
    bool IsEmpty() const { return !HasBlock() && !HasBlockObstacle(); }
    // A live cover that holds its block: the block cannot be matched, moved or broken.
    bool IsLocked() const { return CoverObstacle && CoverLive() && CoverHoldsBlock(); }
    // The cover goes when the block under it is matched or broken (a bubble, live or popped).
    bool CoverPopsWithBlock() const;

    // The earliest pending hit of the current move; 0 means none.
    float HitDelay() const { return hitDelay; }
    void SetHitDelay(float value) {
        hitDelay = hitDelay <= 0 ? value : (value < hitDelay ? value : hitDelay);
    }
    void ResetHitDelay() { hitDelay = 0; }

    // Attaches a cover unless the cell already has a live one.
    void AddCover(CoverObstacleImpl* cover);

private:
    bool BlockObstacleLive() const;
    bool CoverLive() const;
    bool CoverHoldsBlock() const;

    float hitDelay = 0;
};

}  // namespace pomerel

#pragma once

#include <vector>

#include "board/Board.h"

namespace pomerel {

// One call of Board::PerformItem: decides which cells an item (or a combination, or an action item)
// reaches, in which order and with which delay, breaks the plain blocks there, lists the obstacles
// and covers to hit and the items to fire next, and resolves them.  Everything is decided during the
// call; what is seen follows through the delays.  Each chained firing has its own working lists.
class ItemFiring {
public:
    friend class Board;
    ItemFiring(Board& board, Cell& cell, float delay, bool chained, bool isFireAll, bool isActiveItem)
        : board(board),
          origin(cell),
          D(delay),
          chained(chained),
          isFireAll(isFireAll),
          isActiveItem(isActiveItem) {}

    void Run();

private:
    // ItemFiring.cpp: the shared rules.
    ItemType ChooseType();
    void Sweep(Cell* cell, float t, float itemT = -1);
    // Takes the cell's block for this firing: an item joins the chain at `itemT`, a plain block breaks
    // at `t`, and a bubble over it pops (as from an item, or as from a match).
    void Claim(Cell& cell, float t, float itemT, bool popAsItem);
    bool HitListHas(const Cell& cell) const;
    bool HitListHasCover(const void* cover) const;
    bool HitListHasObstacle(const void* obstacle) const;
    void AfterSweep(ItemType fired);
    void Raise(float duration) { board.itemDuration = std::max(board.itemDuration, duration); }
    float Distance(const Cell& cell) const;

    // ItemSingles.cpp
    void FireRocket(bool horizontal);
    void FireBomb();
    void FireRainbow();

    // ItemCombinations.cpp
    void OpenCombination(ItemType type);
    void FireCombination(ItemType type);
    void FireRainbowCombination(ItemType type);

    // ItemActions.cpp
    void SweepActionItem();

    // ItemTractor.cpp: a full tractor's drive along its row.
    void Drive();
    void ChainFireList();
    void HandToTractors();

    Board& board;
    Cell& origin;
    float D;
    bool chained;
    bool isFireAll;
    bool isActiveItem;
    Vector2 from;              // where the firing starts, in board units
    std::vector<Cell*> group;  // the tapped item's group, for combinations
    int rainbowColor = 0;
    std::vector<Cell*> hitList;
    std::vector<Cell*> fireList;
    std::vector<SolidBlock*> broken;
};

}  // namespace pomerel

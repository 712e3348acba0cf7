// The queue of items that fire one after another, the board settling in between.
#include "board/Board.h"
#include "obstacles/BlockObstacleImpl.h"

namespace pomerel {

// Fires the queue from the front, one item at a time, and each pass waits out the firing and the
// fall before the next item starts.
Task Board::coPerformItemList() {
    while (!fireItems.empty()) {
        SolidBlock* item = fireItems.front();
        // An empty entry, or an item already marked for destruction, is dropped without any
        // waiting.
        if (!item || item->WillDestroy) {
            fireItems.erase(fireItems.begin());
            continue;
        }
        if (!attempt.IsPlaying() && isShowTimeSkip) co_return;
        // Cells are stored in rows of nine, so an item at column 4, row 2 is cell 22.
        PerformItem(&cells[item->IndexX + 9 * item->IndexY], 0, false, true, false);
        co_await Delay(itemDuration);
        const float f = Falldown(true);
        if (MakeBlocks()) Falldown(true);
        // The next step begins 0.1 s before the first fall's time is up.
        co_await Delay(f - 0.1f);
        if (!dolls.empty()) {
            CollectDolls();
            float g = Falldown(true);
            if (MakeBlocks()) g = std::max(g, Falldown(true));
            co_await Delay(g);
            co_await coCheckFalldownObstacle();
        }
        if (!fireItems.empty()) fireItems.erase(fireItems.begin());
    }
    co_await Frame();
}

}  // namespace pomerel

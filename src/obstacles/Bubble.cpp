#include "obstacles/Bubble.h"

#include "board/Board.h"

namespace pomerel {

int Bubble::Count = 0;

void Bubble::coHit(float delay, bool /*isItem*/, int /*colorIndex*/) {
    // A popped bubble stays attached to its cell; a second hit on it does nothing.
    if (health <= 0) return;
    health = 0;
    Damaged += 1;
    board->Later(delay, [this] { DoDie(0); });
}

}  // namespace pomerel

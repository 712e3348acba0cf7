#include "obstacles/Bubble.h"

namespace pomerel {

void Bubble::coHit(float delay, bool /*isItem*/, int /*colorIndex*/) {
    // A popped bubble stays attached to its cell; a second hit on it does nothing.
    if (health <= 0) return;
    health = 0;
    Damaged += 1;
    context->Later(delay, [this] { DoDie(0); });
}

}  // namespace pomerel

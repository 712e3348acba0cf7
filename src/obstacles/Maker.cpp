#include "obstacles/Maker.h"

namespace pomerel {

void Maker::Sleep(float delay) {
    if (isSleeping) return;
    isSleeping = true;
    ShowSleep(delay);
}

void Maker::coHit(const HitArgs& hit) {
    landed = false;
    if (isSleeping) return;
    if (hit.isItem) {
        Damaged = 0;
    } else if (Damaged >= NormalHitLimit()) {
        return;
    }
    // It never dies: the damage only counts against the per-move limit.
    Damaged += 1;
    landed = true;
    Landed(hit.delay);
    context->Later(hit.delay, [this] { ShowHit(); });
}

}  // namespace pomerel

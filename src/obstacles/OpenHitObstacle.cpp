#include "obstacles/OpenHitObstacle.h"

#include <algorithm>

namespace pomerel {

void OpenHitObstacle::coHit(const HitArgs& hit) {
    if (health <= 0) return;
    if (hit.isItem) {
        Damaged = 0;
    } else if (Damaged >= NormalHitLimit()) {
        return;
    }
    const int damage = 1;
    if (isOpened) {
        health -= std::min(health, damage);
    } else if (OpensOnHit()) {
        isOpened = true;
    }
    // Counted either way: a piece hit in this move stays open at its end.
    Damaged += damage;

    const int left = health;
    const bool open = isOpened;
    context->Later(hit.delay, [this, left, open] {
        if (left <= 0) {
            DoDie(0);
        } else if (open) {
            ShowLook(0);
            ShowOpen();
        } else {
            View().Play("Nothing", 0);
        }
    });
}

}  // namespace pomerel

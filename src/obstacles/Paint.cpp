#include "obstacles/Paint.h"

#include <cstdio>

#include "board/BoardPresenter.h"

namespace pomerel {

void Paint::coHit(const HitArgs& hit) {
    if (health <= 0) return;
    if (hit.isItem) {
        Damaged = 0;
    } else if (Damaged >= NormalHitLimit() || (IsColored() && hit.colorIndex != ColorIndex)) {
        return;
    }
    health -= 1;
    Damaged += 1;
    // The splash takes the colour of what hit it.
    if (health == 1) ColorIndex = hit.isItem ? context->LevelRandomColor() : hit.colorIndex;

    const int left = health;
    const int color = ColorIndex;
    context->Later(hit.delay, [this, left, color] {
        if (left <= 0) {
            DoDie(0);
            return;
        }
        char name[16];
        std::snprintf(name, sizeof name, "Paint-%02d", color);
        View().Play(name, 0);
        View().SetSprite("obstaclePaint", color, 0);
        context->Presenter().PlaySound("EGG_HIT", 0);
    });
}

void Paint::coDoDie(float delay) {
    // A pot broken in one go still splashes in some colour.
    if (!IsColored()) ColorIndex = context->LevelRandomColor();
    BlockObstacleImpl::coDoDie(delay);
}

}  // namespace pomerel

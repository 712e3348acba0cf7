#include "obstacles/Sponge.h"

#include "board/BoardPresenter.h"

#include "obstacles/Spawning.h"

namespace pomerel {

namespace {
// The squeeze plays out before the sponge is taken off.
constexpr float kSqueezeSeconds = 1.0f;
}  // namespace

void Sponge::AfterHit(Cell& cell, float delay) {
    if (IsLive() || bubblesLeft) return;
    bubblesLeft = true;
    Spawning::BubblesAround(*context, cell, delay);
}

void Sponge::coDoDie(float delay) {
    DecreaseGoal(FixedPosition(), Mission(), delay, true);
    removed = true;
    View().Play("Sponge Destroy", delay);
    context->Presenter().PlaySound("SPONGE", delay);
    View().Remove(delay + kSqueezeSeconds);
}

}  // namespace pomerel

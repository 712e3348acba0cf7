#include "obstacles/Crab.h"

#include "board/BoardPresenter.h"
#include "obstacles/Spawning.h"

namespace pomerel {

void Crab::AfterHit(Cell& cell, float delay) {
    // Every hit that reaches it asks for a bubble, landed or not; the count decides.
    if (!Spawning::MayMake(*context, Makes())) return;
    if (!Spawning::SendBubble(*context, cell, delay)) return;
    Spawning::SleepWhenEnough(*context, Makes(), delay);
}

void Crab::ShowHit() {
    View().Play("Crab", 0);
    context->Presenter().PlaySound("CRAB", 0);
}

}  // namespace pomerel

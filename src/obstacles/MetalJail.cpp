/*
 * Matches the caged block's colour against a neighbouring match and shows the cage once a layer
 * has come off.
 */
#include "obstacles/MetalJail.h"

#include "board/BoardPresenter.h"
#include "board/Cell.h"
#include "board/SolidBlock.h"

namespace pomerel {

bool MetalJail::ReactsToMatchBeside(const Cell& cell, int colorIndex) const {
    // A cell without a block has no colour to compare, so the match is ignored.
    return cell.Block && cell.Block->ColorIndex == colorIndex;
}

void MetalJail::ShowStage(int /*healthLeft*/) {
    View().SetSprite("obstacleMetalJail", 0, 0);
    context->Presenter().ShowEffect("EFFECT_METAL_JAIL_HIT", FixedLocalPosition(), 2, 0);
    context->Presenter().PlaySound("METAL_JAIL_1", 0);
}

}  // namespace pomerel

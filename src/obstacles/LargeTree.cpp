/*
 * Shows a hit by the health left: 2 plays the effect at the first monkey's place, 1 at the
 * second's, and the same number picks the sprite.
 */
#include "obstacles/LargeTree.h"

#include "board/BoardPresenter.h"

namespace pomerel {

void LargeTree::ShowStage(int healthLeft) {
    BoardPresenter& show = context->Presenter();
    if (healthLeft == 2) show.ShowEffect("EFFECT_TREE_L_HIT_1", position + kMonkey1, 0, 0);
    if (healthLeft == 1) show.ShowEffect("EFFECT_TREE_L_HIT_2", position + kMonkey2, 0, 0);
    View().SetSprite("obstacleTreeL", healthLeft, 0);
    View().Play("Tree Big", 0);
    show.PlaySound("EGG_RABBIT", 0);
}

}  // namespace pomerel

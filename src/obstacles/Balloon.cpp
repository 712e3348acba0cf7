/*
 * Colouring a balloon switches its type, which the match rule reads; a colour below 1 is stored
 * without that switch.
 */
#include "obstacles/Balloon.h"

namespace pomerel {

void Balloon::SetColor(int colorIndex) {
    ColorIndex = colorIndex;
    if (colorIndex < 1) return;
    objectType = BlockLayerType::BalloonColored;
    View().SetSprite("obstacleBalloon", colorIndex, 0);
}

}  // namespace pomerel

#pragma once

#include "engine/Geometry.h"
#include "engine/Image.h"

namespace pomerel {

class Button;
class Node;

// The look the development ad network's ads share: the "Ad" tag, the little garden the advertised
// game shows, the round close button.
namespace AdArt {

inline const Color kBodyText = Color::Bytes(0x5A, 0x3C, 0x6E);

void Tag(Node& frame);
// Three rows of leaf-green and flower blocks under a sun star, centred at `at`; returns the bed.
Node* Garden(Node& parent, Vector2 at);
// The close button (btnAdClose) at the frame's top right.
Button* CloseButton(Node& frame);

}  // namespace AdArt

}  // namespace pomerel

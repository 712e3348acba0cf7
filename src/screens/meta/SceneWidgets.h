#pragma once

#include <string>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"

namespace pomerel {

// Small builders the placeholder scenes share.
namespace SceneWidgets {

// The soft sky behind every scene: light blue at the top shading to pink, over the whole canvas.
void AddBackdrop(Node& scene);
// A title band along the top of the screen.
Label* AddHeader(Node& scene, std::string text);
// A framed button with a caption.
Button* AddButton(Node& parent, std::string name, std::string sprite, std::string caption, Vector2 position,
                  Vector2 size = {240, 96});

}  // namespace SceneWidgets
}  // namespace pomerel

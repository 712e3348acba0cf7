#pragma once

#include <string>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"

namespace pomerel {

// Small builders the placeholder scenes share.
namespace SceneWidgets {

// The soft sky gradient behind every scene (two stacked tints, stretched to the canvas).
void AddBackdrop(Node& scene);
// A title band along the top of the screen.
Label* AddHeader(Node& scene, std::string text);
// A framed button with a caption.
Button* AddButton(Node& parent, std::string name, std::string sprite, std::string caption, Vector2 position,
                  Vector2 size = {240, 96});

}  // namespace SceneWidgets
}  // namespace pomerel

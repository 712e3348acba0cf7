#pragma once

#include <optional>
#include <string>

#include "engine/Node.h"

namespace pomerel {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical };

// A picture by name, stretched over the node's rectangle, or a plain coloured rectangle when the name
// is empty.  Sliced keeps the corners of the picture at their size (frames, buttons); Filled shows a
// part of it (score bar, gauges).
class Image : public Node {
public:
    explicit Image(std::string name = {}, std::string sprite = {});

    std::string sprite;
    Color color = Color::White();
    // A plain rectangle (no sprite) shades from `color` at the top to this at the bottom.
    std::optional<Color> bottomColor;
    ImageType type = ImageType::Simple;
    // Sliced: the untouched border of the picture, in its own design units (left, right, top, bottom).
    float borderLeft = 0, borderRight = 0, borderTop = 0, borderBottom = 0;
    void SetBorder(float all) { borderLeft = borderRight = borderTop = borderBottom = all; }
    // Filled: how much shows, from the origin side (left or bottom; with fillFromEnd right or top).
    FillMethod fillMethod = FillMethod::Horizontal;
    bool fillFromEnd = false;
    float fillAmount = 1;
    // Keeps the picture's proportions inside the rectangle (centred).
    bool preserveAspect = false;
    float grayscale = 0;  // 1 draws the picture in greys (a locked chest), 0 in its colours

protected:
    void OnDraw(Renderer& renderer, float alpha) override;

private:
    void DrawSliced(Renderer& renderer, Color c);
};

}  // namespace pomerel

#pragma once

#include <string_view>

#include "engine/Geometry.h"

namespace pomerel {

enum class FontWeight { Regular, Bold };

struct FontSpec {
    float size = 32;  // design units
    FontWeight weight = FontWeight::Bold;
};

// What the scene needs of a drawing backend.  Every position is in canvas units (origin at the
// centre of the canvas, y upwards); the backend maps them to pixels.  A picture or font that cannot
// be found is logged once by the backend and draws nothing.
class Renderer {
public:
    virtual ~Renderer() = default;

    // The natural size of a picture in design units, or {0, 0} when there is no such picture.
    virtual Vector2 SpriteSize(std::string_view sprite) = 0;
    virtual void DrawSprite(std::string_view sprite, const Quad& quad, const UvRect& uv, Color color) = 0;
    // The picture in greys (amount 1), in colour (0) or between; a backend without it draws colour.
    virtual void DrawSpriteGrey(std::string_view sprite, const Quad& quad, const UvRect& uv, Color color,
                                float amount) {
        (void)amount;
        DrawSprite(sprite, quad, uv, color);
    }
    virtual void FillQuad(const Quad& quad, Color color) = 0;
    // A rectangle shading from `top` (first two corners) to `bottom` (last two).
    virtual void FillGradient(const Quad& quad, Color top, Color bottom) {
        FillQuad(quad, Lerp(top, bottom, 0.5f));
    }

    // The size of a single line of text in design units.
    virtual Vector2 MeasureText(const FontSpec& font, std::string_view utf8) = 0;
    // Draws one line with its top-left corner at `topLeft` in the local space that `world` maps.
    virtual void DrawText(const FontSpec& font, std::string_view utf8, Color color, const Affine& world,
                          Vector2 topLeft) = 0;

    // Clips drawing to the rectangle (intersected with any clip already pushed).
    virtual void PushClip(const Rect& canvasRect) = 0;
    virtual void PopClip() = 0;
};

}  // namespace pomerel

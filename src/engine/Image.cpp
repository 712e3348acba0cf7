/*
 * Draws the node by one of three routes: a fill or gradient when there is no sprite, nine pieces
 * for a sliced picture, or a single quad for the rest. For that quad the rectangle is first fitted
 * to the picture's proportions and then cut by the fill amount, so the fill is a share of the
 * fitted picture. Rectangles stay in the node's local space until World() turns them into quads.
 */
#include "engine/Image.h"

#include <algorithm>

#include "engine/Renderer.h"

namespace pomerel {

Image::Image(std::string n, std::string s) : Node(std::move(n)), sprite(std::move(s)) {}

void Image::OnDraw(Renderer& renderer, float alpha) {
    const Color c = color.WithAlpha(color.a * alpha);
    if (c.a <= 0.002f) return;
    Rect r = LocalRect();
    if (sprite.empty()) {
        if (bottomColor) {
            const Color b = bottomColor->WithAlpha(bottomColor->a * alpha);
            renderer.FillGradient(Quad::Of(World(), r), c, b);
        } else {
            renderer.FillQuad(Quad::Of(World(), r), c);
        }
        return;
    }
    if (type == ImageType::Sliced) {
        DrawSliced(renderer, c);
        return;
    }
    UvRect uv;
    if (preserveAspect) {
        const Vector2 natural = renderer.SpriteSize(sprite);
        // A picture without a size keeps the full rectangle, which also avoids dividing by zero. A
        // 200 by 100 picture in a 100 by 100 rectangle gets k = 0.5 and is drawn 100 by 50, 25
        // units up from the bottom.
        if (natural.x > 0 && natural.y > 0) {
            const float k = std::min(r.width / natural.x, r.height / natural.y);
            const float w = natural.x * k, h = natural.y * k;
            r = {r.x + (r.width - w) / 2, r.y + (r.height - h) / 2, w, h};
        }
    }
    if (type == ImageType::Filled) {
        // The rectangle and the texture range are cut by the same share, so the picture is
        // uncovered rather than squeezed.
        const float f = std::clamp(fillAmount, 0.f, 1.f);
        if (f <= 0) return;
        if (fillMethod == FillMethod::Horizontal) {
            if (fillFromEnd) {
                // The shift needs the full width, so it comes before the width is cut. At 200
                // units wide and f = 0.25, x moves by 150, u starts at 0.75 and 50 units remain.
                r.x += r.width * (1 - f), uv.u0 = 1 - f;
            } else {
                uv.u1 = f;
            }
            r.width *= f;
        } else {
            // v runs from the top of the picture, y from the bottom of the rectangle.
            if (fillFromEnd) {
                uv.v1 = f;
                r.y += r.height * (1 - f);
            } else {
                uv.v0 = 1 - f;
            }
            r.height *= f;
        }
    }
    if (grayscale > 0.002f) {
        renderer.DrawSpriteGrey(sprite, Quad::Of(World(), r), uv, c, std::min(grayscale, 1.f));
    } else {
        renderer.DrawSprite(sprite, Quad::Of(World(), r), uv, c);
    }
}

// Cuts the picture into a 3 by 3 grid along its borders; only the middle row and column stretch.
void Image::DrawSliced(Renderer& renderer, Color c) {
    const Vector2 natural = renderer.SpriteSize(sprite);
    if (natural.x <= 0 || natural.y <= 0) return;
    const Rect r = LocalRect();
    // Borders shrink evenly when the rectangle is smaller than the two of them together.
    const float kx = std::min(1.f, r.width / std::max(1e-3f, borderLeft + borderRight));
    // The lower bound keeps borders of zero from dividing by zero. Borders of 30 and 30 in a
    // length of 40 shrink by 2/3 to 20 each, and the empty middle is skipped below.
    const float ky = std::min(1.f, r.height / std::max(1e-3f, borderTop + borderBottom));
    const float xs[4] = {r.x, r.x + borderLeft * kx, r.XMax() - borderRight * kx, r.XMax()};
    const float ys[4] = {r.YMax(), r.YMax() - borderTop * ky, r.y + borderBottom * ky, r.y};  // top down
    // The texture cuts use the unshrunk borders, so a small rectangle scales the corners down
    // instead of cropping them.
    const float us[4] = {0, borderLeft / natural.x, 1 - borderRight / natural.x, 1};
    const float vs[4] = {0, borderTop / natural.y, 1 - borderBottom / natural.y, 1};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // ys runs from the top down, so a piece's lower edge is the next entry.
            const Rect part{xs[col], ys[row + 1], xs[col + 1] - xs[col], ys[row] - ys[row + 1]};
            if (part.width <= 0.01f || part.height <= 0.01f) continue;
            renderer.DrawSprite(sprite, Quad::Of(World(), part), {us[col], vs[row], us[col + 1], vs[row + 1]},
                                c);
        }
    }
}

}  // namespace pomerel

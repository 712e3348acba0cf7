/*
 * Each drawing call becomes one Command holding its own copy of the text and numbers, appended in
 * call order. Replay walks the list and rebuilds the arguments from the same slots of the number
 * array, so every recording method and its case in Replay must agree on the layout. Fields that a
 * kind doesn't use keep fixed values, which lets two recordings be compared command by command.
 */
#include "engine/FrameRecording.h"

namespace pomerel {

// Corners take slots 0 to 7 as x, y pairs in the quad's own order, so corner 2 sits in slots 4 and
// 5.
void FrameRecording::PutQuad(Command& c, const Quad& quad) {
    for (int i = 0; i < 4; ++i) c.numbers[2 * i] = quad.p[i].x, c.numbers[2 * i + 1] = quad.p[i].y;
}

Quad FrameRecording::GetQuad(const Command& c) {
    Quad quad;
    for (int i = 0; i < 4; ++i) quad.p[i] = {c.numbers[2 * i], c.numbers[2 * i + 1]};
    return quad;
}

void FrameRecording::DrawSprite(std::string_view sprite, const Quad& quad, const UvRect& uv, Color color) {
    // The colour fills both fields, since comparison looks at both. The reference stays valid only
    // until the next command is appended.
    Command& c = commands_.emplace_back(Command{Kind::Sprite, std::string(sprite), {}, {}, color, color});
    PutQuad(c, quad);
    c.numbers[8] = uv.u0, c.numbers[9] = uv.v0, c.numbers[10] = uv.u1, c.numbers[11] = uv.v1;
}

void FrameRecording::FillQuad(const Quad& quad, Color color) {
    PutQuad(commands_.emplace_back(Command{Kind::Fill, {}, {}, {}, color, color}), quad);
}

void FrameRecording::FillGradient(const Quad& quad, Color top, Color bottom) {
    PutQuad(commands_.emplace_back(Command{Kind::Gradient, {}, {}, {}, top, bottom}), quad);
}

void FrameRecording::DrawText(const FontSpec& font, std::string_view utf8, Color color, const Affine& world,
                              Vector2 topLeft) {
    // Slots 0 to 5 hold the transform and 6 and 7 the corner; the rest stay zero.
    commands_.push_back(Command{Kind::Text,
                                std::string(utf8),
                                font,
                                {world.a, world.b, world.c, world.d, world.tx, world.ty, topLeft.x, topLeft.y},
                                color,
                                color});
}

void FrameRecording::PushClip(const Rect& r) {
    commands_.push_back(Command{Kind::PushClip, {}, {}, {r.x, r.y, r.width, r.height}, {}, {}});
}

void FrameRecording::PopClip() {
    commands_.push_back(Command{Kind::PopClip, {}, {}, {}, {}, {}});
}

// Leaves the commands in place, so a recording can be replayed again. The target must be another
// renderer, because drawing into this one would grow the list during the loop.
void FrameRecording::Replay(Renderer& target) const {
    for (const Command& c : commands_) {
        const auto& n = c.numbers;
        switch (c.kind) {
            case Kind::Sprite:
                target.DrawSprite(c.name, GetQuad(c), UvRect{n[8], n[9], n[10], n[11]}, c.first);
                break;
            case Kind::Fill:
                target.FillQuad(GetQuad(c), c.first);
                break;
            case Kind::Gradient:
                target.FillGradient(GetQuad(c), c.first, c.second);
                break;
            case Kind::Text:
                target.DrawText(c.font, c.name, c.first, Affine{n[0], n[1], n[2], n[3], n[4], n[5]},
                                Vector2{n[6], n[7]});
                break;
            case Kind::PushClip:
                target.PushClip(Rect{n[0], n[1], n[2], n[3]});
                break;
            case Kind::PopClip:
                target.PopClip();
                break;
        }
    }
}

}  // namespace pomerel

#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Renderer.h"

namespace pomerel {

// The drawing calls of one frame, kept instead of drawn.  The window records each frame first and
// draws it only when it differs from the one on screen, so a screen where nothing moves costs no
// pixels; Replay then sends the calls to the real renderer.  Sizes of pictures and text are asked
// of the renderer given at construction (layout needs them while recording).
class FrameRecording : public Renderer {
public:
    explicit FrameRecording(Renderer& measure) : measure_(&measure) {}

    Vector2 SpriteSize(std::string_view sprite) override { return measure_->SpriteSize(sprite); }
    void DrawSprite(std::string_view sprite, const Quad& quad, const UvRect& uv, Color color) override;
    void FillQuad(const Quad& quad, Color color) override;
    void FillGradient(const Quad& quad, Color top, Color bottom) override;
    Vector2 MeasureText(const FontSpec& font, std::string_view utf8) override {
        return measure_->MeasureText(font, utf8);
    }
    void DrawText(const FontSpec& font, std::string_view utf8, Color color, const Affine& world,
                  Vector2 topLeft) override;
    void PushClip(const Rect& canvasRect) override;
    void PopClip() override;

    void Clear() { commands_.clear(); }
    size_t Size() const { return commands_.size(); }
    void Replay(Renderer& target) const;
    bool SameAs(const FrameRecording& other) const { return commands_ == other.commands_; }
    void Swap(FrameRecording& other) { commands_.swap(other.commands_); }

private:
    enum class Kind { Sprite, Fill, Gradient, Text, PushClip, PopClip };
    struct Command {
        Kind kind;
        std::string name;  // the picture, or the text
        FontSpec font;
        std::array<float, 14> numbers{};  // a quad and its uv, or a transform and a corner, or a clip
        Color first, second;
        friend bool operator==(const Command& a, const Command& b) {
            return a.kind == b.kind && a.numbers == b.numbers && a.first == b.first && a.second == b.second &&
                   a.font.size == b.font.size && a.font.weight == b.font.weight && a.name == b.name;
        }
    };
    static void PutQuad(Command& c, const Quad& quad);
    static Quad GetQuad(const Command& c);

    Renderer* measure_;
    std::vector<Command> commands_;
};

}  // namespace pomerel

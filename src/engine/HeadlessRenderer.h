#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/Renderer.h"

namespace pomerel {

// The renderer of the headless backend: draws nothing, counts what would be drawn, knows which
// pictures exist from the sprite folder (or from a list a test gives), and measures text roughly
// (0.55 em a character, one em a line), so layouts and widgets behave as they do on screen.
class HeadlessRenderer : public Renderer {
public:
    HeadlessRenderer();
    // Knows exactly these pictures, each of the given size.
    void SetKnownSprites(std::vector<std::string> names, Vector2 sizeEach = {68, 68});

    Vector2 SpriteSize(std::string_view sprite) override;
    void DrawSprite(std::string_view sprite, const Quad& quad, const UvRect& uv, Color color) override;
    void FillQuad(const Quad& quad, Color color) override;
    Vector2 MeasureText(const FontSpec& font, std::string_view utf8) override;
    void DrawText(const FontSpec& font, std::string_view utf8, Color color, const Affine& world,
                  Vector2 topLeft) override;
    void PushClip(const Rect&) override { ++clipDepth; }
    void PopClip() override { --clipDepth; }

    int spritesDrawn = 0;
    int quadsFilled = 0;
    int textsDrawn = 0;
    int clipDepth = 0;
    std::vector<std::string> texts;  // every line drawn since the last Clear()
    float smallestText = 1e9f;       // the smallest font size drawn since the last Clear()
    void Clear() { spritesDrawn = quadsFilled = textsDrawn = 0, texts.clear(), smallestText = 1e9f; }

private:
    bool Known(std::string_view sprite);
    std::set<std::string, std::less<>> known_;
    std::set<std::string, std::less<>> reportedMissing_;
    Vector2 sizeEach_{68, 68};
};

}  // namespace pomerel

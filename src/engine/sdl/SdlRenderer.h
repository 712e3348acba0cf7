#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <map>
#include <tuple>
#include <vector>

#include "engine/Renderer.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlSprites.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Color;

namespace pomerel {

// Draws the scene with an SDL renderer: canvas units (origin at the centre, y up) become pixels of
// the letterboxed design area; pictures and tinted text are textured quads (SDL_RenderGeometry), so
// turned and scaled nodes draw as they are.
class SdlRenderer : public Renderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Pixels per canvas unit and the pixel position of the canvas centre.
    void SetView(float pixelsPerUnit, Vector2 centrePixels);
    float PixelsPerUnit() const { return scale_; }
    SdlSprites& Sprites() { return sprites_; }
    SdlFonts& Fonts() { return fonts_; }

    Vector2 SpriteSize(std::string_view sprite) override;
    void DrawSprite(std::string_view sprite, const Quad& quad, const UvRect& uv, Color color) override;
    void DrawSpriteGrey(std::string_view sprite, const Quad& quad, const UvRect& uv, Color color,
                        float amount) override;
    void FillQuad(const Quad& quad, Color color) override;
    void FillGradient(const Quad& quad, Color top, Color bottom) override;
    Vector2 MeasureText(const FontSpec& font, std::string_view utf8) override;
    void DrawText(const FontSpec& font, std::string_view utf8, Color color, const Affine& world,
                  Vector2 topLeft) override;
    void PushClip(const Rect& canvasRect) override;
    void PopClip() override;

    int drawCalls = 0;  // since the last frame began

    // Writes every drawing call as it goes to SDL (its picture, blending, pixel corners, colours,
    // clip) to `file`, nullptr to stop; EndFrameLog marks a frame's end.  The frame report's dump,
    // which a bare SDL program replays as the reference for the game's own cost.
    void SetDrawLog(std::FILE* file) { log_ = file; }
    void EndFrameLog();
    size_t SolidCount() const { return solids_.size(); }

    // See-through fills of at least this many pixels draw from a picture of their colour and size;
    // at most kSolids such pictures are kept (a band that keeps changing size starts them afresh).
    static constexpr int kSolidArea = 64 * 64;
    static constexpr size_t kSolids = 16;

private:
    Vector2 ToPixels(Vector2 p) const { return {centre_.x + p.x * scale_, centre_.y - p.y * scale_}; }
    void Geometry(void* texture, const Quad& quad, const UvRect& uv, Color top, Color bottom);
    void Geometry(void* texture, const Quad& quad, const UvRect& uv, Color color) {
        Geometry(texture, quad, uv, color, color);
    }
    void ApplyClip();
    SDL_Texture* Solid(SDL_Color color, int w, int h);
    void ClearSolids();
    int PixelSize(float size) const;

    SDL_Renderer* renderer_;
    SdlSprites sprites_;
    SdlFonts fonts_;
    float scale_ = 1;
    Vector2 centre_;
    std::vector<Rect> clips_;  // in pixels, y down
    std::map<std::tuple<uint32_t, int, int>, SDL_Texture*> solids_;
    std::FILE* log_ = nullptr;
    std::string logKind_;  // what the next logged texture is ("sprite NAME", "text -", "solid -")
    std::map<std::pair<void*, std::string>, int> loggedTextures_;
};

}  // namespace pomerel

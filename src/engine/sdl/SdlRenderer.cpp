/*
 * Turns canvas-space pictures, fills and text into pixel quads for SDL. The drawing methods pick a
 * texture and colour, from sprites_, fonts_ or the small solids_ cache, and hand them to Geometry,
 * the one place that converts corners to pixels, writes the draw log and submits. SetView has to
 * come before drawing, since scale_ decides text sizes, picture sizes and positions alike. Callers
 * set a texture's blend mode, and logKind_ when logging, before calling Geometry, which reads
 * both. Clips form a stack kept in pixels, and ApplyClip passes its top to SDL.
 */
#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>

#include <cmath>

namespace pomerel {

// logKind_ starts as text because DrawText never sets it; sprites and solid fills name themselves
// just before they draw.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), sprites_(renderer), fonts_(renderer), logKind_("text -") {}

void SdlRenderer::SetView(float pixelsPerUnit, Vector2 centrePixels) {
    // Lines are rendered at a pixel size derived from the scale, so a new scale makes the cached
    // ones useless. Moving only the centre keeps them.
    if (std::fabs(pixelsPerUnit - scale_) > 1e-4f) fonts_.Clear();
    scale_ = pixelsPerUnit, centre_ = centrePixels;
    sprites_.SetScale(pixelsPerUnit);
}

Vector2 SdlRenderer::SpriteSize(std::string_view sprite) {
    return sprites_.Get(sprite).size;
}

namespace {
// Clamped first, because 1.2 would become 306 and wrap to 50 in a byte. A channel of 0.5 gives
// 127.5, which rounds to 128.
SDL_Color ToSdl(Color color) {
    return {static_cast<Uint8>(std::lround(std::clamp(color.r, 0.f, 1.f) * 255)),
            static_cast<Uint8>(std::lround(std::clamp(color.g, 0.f, 1.f) * 255)),
            static_cast<Uint8>(std::lround(std::clamp(color.b, 0.f, 1.f) * 255)),
            static_cast<Uint8>(std::lround(std::clamp(color.a, 0.f, 1.f) * 255))};
}
}  // namespace

void SdlRenderer::Geometry(void* texture, const Quad& quad, const UvRect& uv, Color top, Color bottom) {
    const SDL_Color ct = ToSdl(top), cb = ToSdl(bottom);
    // Corners run top left, top right, bottom right, bottom left, so the first two take the top
    // colour and the texture's v0 edge.
    const float us[4] = {uv.u0, uv.u1, uv.u1, uv.u0};
    const float vs[4] = {uv.v0, uv.v0, uv.v1, uv.v1};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        const Vector2 p = ToPixels(quad.p[i]);
        v[i] = SDL_Vertex{SDL_FPoint{p.x, p.y}, i < 2 ? ct : cb, SDL_FPoint{us[i], vs[i]}};
    }
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    if (log_ != nullptr) {
        int id = -1;
        if (texture != nullptr) {
            int tw = 0, th = 0;
            SDL_QueryTexture(static_cast<SDL_Texture*>(texture), nullptr, nullptr, &tw, &th);
            const std::string what = logKind_ + " " + std::to_string(tw) + " " + std::to_string(th);
            // The size before insertion is the new id, so ids count up from 0 and -1 is left for
            // untextured quads. Kind and size belong to the key because a destroyed texture's
            // address can come back for another picture.
            auto [it, added] = loggedTextures_.try_emplace({texture, what}, static_cast<int>(loggedTextures_.size()));
            id = it->second;
            if (added) std::fprintf(log_, "t %d %d %d %s\n", id, tw, th, logKind_.c_str());
        }
        // A textured quad blends as its texture says, an untextured one by its alpha, matching
        // what SDL is about to do.
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        if (texture != nullptr) SDL_GetTextureBlendMode(static_cast<SDL_Texture*>(texture), &blend);
        const bool opaqueDraw = texture != nullptr ? blend == SDL_BLENDMODE_NONE : (ct.a == 255 && cb.a == 255);
        std::fprintf(log_, "g %d %d", id, opaqueDraw ? 1 : 0);
        for (const auto& vertex : v) {
            std::fprintf(log_, " %.2f %.2f %d %d %d %d %.4f %.4f", vertex.position.x, vertex.position.y,
                         vertex.color.r, vertex.color.g, vertex.color.b, vertex.color.a, vertex.tex_coord.x,
                         vertex.tex_coord.y);
        }
        std::fputc('\n', log_);
        logKind_ = "text -";
    }
    // An opaque plain rectangle (the sky behind a scene) needs no blending: on a software
    // rasteriser that spares reading back a whole screen of pixels.
    const bool opaque = texture == nullptr && ct.a == 255 && cb.a == 255;
    // SDL takes the blend mode of untextured geometry from the renderer, so it must go back to
    // blending afterwards or later see-through fills would overwrite what lies below.
    if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer_, static_cast<SDL_Texture*>(texture), v, 4, indices, 6);
    if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    ++drawCalls;
}

void SdlRenderer::DrawSprite(std::string_view sprite, const Quad& quad, const UvRect& uv, Color color) {
    // The whole picture's size on screen, from the part drawn (a slice or a fill shows a part).
    const float du = std::max(1e-3f, uv.u1 - uv.u0), dv = std::max(1e-3f, uv.v1 - uv.v0);
    // Edge lengths are used, so a turned quad measures the same. A quad 50 units wide showing half
    // the picture at scale 2 asks for 50 * 2 / 0.5 = 200 pixels. The floor on du and dv keeps an
    // empty slice from dividing by zero.
    const float w = (quad.p[1] - quad.p[0]).Length() * scale_ / du;
    const float h = (quad.p[3] - quad.p[0]).Length() * scale_ / dv;
    // Slices of a nine-slice frame keep their corners' size: only whole pictures ask for more.
    const bool whole = du > 0.99f && dv > 0.99f;
    const auto& entry = whole ? sprites_.Get(sprite, w, h) : sprites_.Get(sprite);
    if (entry.texture == nullptr) return;
    // A tinted picture draws from its tinted copy, and an opaque one drawn fully opaque is copied
    // without blending: both keep the software rasteriser on its fast loops.
    const SDL_Color c = ToSdl(color);
    SDL_Texture* texture = entry.texture;
    if (c.r != 255 || c.g != 255 || c.b != 255) {
        SDL_Texture* tinted = sprites_.Tinted(entry, (Uint32{c.r} << 16) | (Uint32{c.g} << 8) | c.b);
        // The tint is already in the copy's pixels, so only the alpha is left to apply; keeping
        // the colour would tint twice. When Tinted hands back the plain texture, the colour stays
        // and modulates it while drawing.
        if (tinted != entry.texture) texture = tinted, color = Color{1, 1, 1, color.a};
    }
    // The mode sticks to the texture, so it is set on each draw: the same picture may be solid now
    // and fading next time. Tinting keeps alpha, so entry.opaque holds for the copy too.
    SDL_SetTextureBlendMode(texture, entry.opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (log_ != nullptr) logKind_ = "sprite " + std::string(sprite);
    Geometry(texture, quad, uv, color);
}

void SdlRenderer::DrawSpriteGrey(std::string_view sprite, const Quad& quad, const UvRect& uv, Color color,
                                  float amount) {
    const auto& entry = sprites_.Get(sprite);
    SDL_Texture* grey = sprites_.Grey(entry);
    // There is no copy when the picture kept no pixels or could not be loaded; for a missing
    // picture DrawSprite then draws nothing.
    if (grey == nullptr) {
        DrawSprite(sprite, quad, uv, color);
        return;
    }
    // The grey copy underneath, the colours over it as strong as the amount leaves them.
    SDL_SetTextureBlendMode(grey, SDL_BLENDMODE_BLEND);
    Geometry(grey, quad, uv, color);
    // An amount of 0.75 lays the colours over the grey at a quarter of the alpha. Above 0.998 that
    // layer would be weaker than about half a step of 255, so it is skipped.
    if (amount < 0.998f) DrawSprite(sprite, quad, uv, color.WithAlpha(color.a * (1 - amount)));
}

// Returns a picture filled with one colour, shared by fills of the same colour and size. solids_
// owns it, and a later call may destroy it when the cache is full, so draw with it at once.
// Failure gives nullptr and is not remembered.
SDL_Texture* SdlRenderer::Solid(SDL_Color c, int w, int h) {
    const auto key =
        std::make_tuple((Uint32{c.r} << 24) | (Uint32{c.g} << 16) | (Uint32{c.b} << 8) | c.a, w, h);
    if (auto it = solids_.find(key); it != solids_.end()) return it->second;
    if (solids_.size() >= kSolids) ClearSolids();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) return nullptr;
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a));
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (texture == nullptr) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    solids_.emplace(key, texture);
    return texture;
}

void SdlRenderer::ClearSolids() {
    for (auto& [key, texture] : solids_) SDL_DestroyTexture(texture);
    solids_.clear();
}

// The SDL renderer is not destroyed here and must outlive this object, whose textures belong to
// it.
SdlRenderer::~SdlRenderer() {
    ClearSolids();
}

void SdlRenderer::FillQuad(const Quad& quad, Color color) {
    // A large see-through band (the level screen's top and bottom bars, a dimming cover) blends
    // several times faster as a picture of its own size than as a blended fill, pixel by pixel.
    const SDL_Color c = ToSdl(color);
    const Vector2 a = ToPixels(quad.p[0]), b = ToPixels(quad.p[1]), d = ToPixels(quad.p[3]);
    // Only an unturned, unmirrored rectangle matches a plain w by h picture; edges may lean by
    // less than 0.01 pixel.
    const bool upright =
        std::fabs(a.y - b.y) < 0.01f && std::fabs(a.x - d.x) < 0.01f && b.x > a.x && d.y > a.y;
    const int w = static_cast<int>(std::lround(b.x - a.x)), h = static_cast<int>(std::lround(d.y - a.y));
    // An 800 by 60 band (48000 pixels) qualifies, a 100 by 40 button (4000) falls short of 4096.
    // Opaque fills are left to Geometry, which draws them without blending.
    if (sprites_.Software() && c.a > 0 && c.a < 255 && upright && w * h >= kSolidArea && w <= 4096 &&
        h <= 4096) {
        if (SDL_Texture* solid = Solid(c, w, h)) {
            if (log_ != nullptr) logKind_ = "solid -";
            // Colour and alpha are already in the picture, hence white here.
            Geometry(solid, quad, {}, Color::White());
            return;
        }
    }
    Geometry(nullptr, quad, {}, color);
}

void SdlRenderer::FillGradient(const Quad& quad, Color top, Color bottom) {
    Geometry(nullptr, quad, {}, top, bottom);
}

int SdlRenderer::PixelSize(float size) const {
    // Measuring and drawing both go through this rounding, so a measured line matches the drawn
    // one. Size 1.5 at scale 2 gives 3, raised to 4.
    return std::max(4, static_cast<int>(std::lround(size * scale_)));
}

Vector2 SdlRenderer::MeasureText(const FontSpec& font, std::string_view utf8) {
    const auto [w, h] = fonts_.Measure(font, PixelSize(font.size), utf8);
    return {static_cast<float>(w) / scale_, static_cast<float>(h) / scale_};
}

void SdlRenderer::DrawText(const FontSpec& font, std::string_view utf8, Color color, const Affine& world,
                           Vector2 topLeft) {
    const auto& line = fonts_.Render(font, PixelSize(font.size), utf8);
    if (line.texture == nullptr) return;
    const float w = static_cast<float>(line.width) / scale_, h = static_cast<float>(line.height) / scale_;
    Geometry(line.texture, Quad::Of(world, {topLeft.x, topLeft.y - h, w, h}), {}, color);
}

void SdlRenderer::PushClip(const Rect& r) {
    // The flip of y makes the rectangle's upper edge, YMax, the top of the pixel rectangle.
    const Vector2 a = ToPixels({r.x, r.YMax()});
    Rect px{a.x, a.y, r.width * scale_, r.height * scale_};
    // Intersecting with the enclosing clip keeps a nested one from showing more than its parent,
    // and lets PopClip restore the parent just by dropping the last entry.
    if (!clips_.empty()) px = px.Intersect(clips_.back());
    clips_.push_back(px);
    ApplyClip();
}

void SdlRenderer::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}

void SdlRenderer::EndFrameLog() {
    if (log_ != nullptr) std::fputs("f\n", log_);
}

// Must run after each change of clips_, as SDL holds only one clip rectangle. The log gets the
// same rounded numbers as SDL, or a dash for no clip.
void SdlRenderer::ApplyClip() {
    if (log_ != nullptr) {
        if (clips_.empty()) {
            std::fputs("c -\n", log_);
        } else {
            const Rect& r = clips_.back();
            std::fprintf(log_, "c %d %d %d %d\n", static_cast<int>(std::floor(r.x)),
                         static_cast<int>(std::floor(r.y)), static_cast<int>(std::ceil(r.width)),
                         static_cast<int>(std::ceil(r.height)));
        }
    }
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Rect& r = clips_.back();
    const SDL_Rect clip{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
                        static_cast<int>(std::ceil(r.width)), static_cast<int>(std::ceil(r.height))};
    SDL_RenderSetClipRect(renderer_, &clip);
}

}  // namespace pomerel

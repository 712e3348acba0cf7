/*
 * Loads SVG pictures, rasterises them at the current scale and keeps the textures along with
 * recoloured copies. Get is the way in: it loads on a miss and rasterises again when a picture is
 * drawn clearly larger, replacing the texture on a graphics card or adding one to large_ on the
 * software renderer. Tinted and grey copies are filed under their source texture's pointer, so
 * Drop has to remove them together with it. An Entry is a plain struct that frees nothing itself:
 * call Drop before erasing or overwriting one. References from Get last only until their entry is
 * dropped.
 */
#include "engine/sdl/SdlSprites.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/Resources.h"
#include "foundation/Log.h"

namespace pomerel {
namespace {

// The width and height the picture declares on its root element, in design units.
Vector2 DeclaredSize(const std::string& svg) {
    // The whitespace before the name keeps stroke-width from matching, and stopping at the first >
    // stays inside the root tag. A unit is ignored, so width="64px" reads as 64.
    static const std::regex w(R"(<svg[^>]*\swidth="([0-9.]+))"), h(R"(<svg[^>]*\sheight="([0-9.]+))");
    std::smatch mw, mh;
    if (std::regex_search(svg, mw, w) && std::regex_search(svg, mh, h)) {
        return {std::stof(mw[1].str()), std::stof(mh[1].str())};
    }
    // Without both numbers the size is zero, which Load treats as no picture.
    return {0, 0};
}

}  // namespace

SdlSprites::SdlSprites(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    // A failed query counts as a graphics card. The answer decides in Load whether pixels are
    // kept, and so whether copies can be made.
    software_ = renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0 &&
                (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlSprites::~SdlSprites() {
    Clear();
}

void SdlSprites::Drop(Entry& entry) {
    // Keys sort by texture and then colour, so colour 0 finds the first tint of this texture and
    // the walk ends at the next one. A leftover copy would be served to a later texture that got
    // the same address; the tint count and the grey copy go for the same reason.
    for (auto it = tinted_.lower_bound({entry.texture, 0});
         it != tinted_.end() && it->first.first == entry.texture;) {
        SDL_DestroyTexture(it->second);
        it = tinted_.erase(it);
    }
    tintCount_.erase(entry.texture);
    if (auto grey = greys_.find(entry.texture); grey != greys_.end()) {
        SDL_DestroyTexture(grey->second);
        greys_.erase(grey);
    }
    if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
    if (entry.pixels != nullptr) SDL_FreeSurface(entry.pixels);
    // Cleared pointers make a second Drop of the same entry harmless.
    entry.texture = nullptr, entry.pixels = nullptr;
}

// Only Get sets the mark again. SdlRenderer::SpriteSize also goes through Get, so asking for a
// size counts as use.
void SdlSprites::MarkUnused() {
    for (auto* pictures : {&cache_, &large_}) {
        for (auto& [name, entry] : *pictures) entry.used = false;
    }
}

void SdlSprites::DropUnused() {
    for (auto* pictures : {&cache_, &large_}) {
        for (auto it = pictures->begin(); it != pictures->end();) {
            if (it->second.used) {
                ++it;
                continue;
            }
            // Drop comes before erase, which would otherwise lose the only pointers to the texture
            // and pixels. A larger version in use keeps its natural one too, since Get marks that
            // first.
            Drop(it->second);
            it = pictures->erase(it);
        }
    }
}

// reported_ is left alone, so a missing picture is not logged again after a resize.
void SdlSprites::Clear() {
    for (auto& [name, entry] : cache_) Drop(entry);
    for (auto& [name, entry] : large_) Drop(entry);
    cache_.clear();
    large_.clear();
}

SDL_Texture* SdlSprites::Tinted(const Entry& entry, uint32_t rgb) {
    // The plain texture means "not tinted": the caller compares pointers and modulates the colour
    // itself.
    if (!software_ || entry.texture == nullptr || entry.pixels == nullptr) return entry.texture;
    const auto key = std::make_pair(entry.texture, rgb);
    if (auto it = tinted_.find(key); it != tinted_.end()) return it->second;
    int& count = tintCount_[entry.texture];
    // With eight tints made, a ninth colour gets the plain texture, while the eight stay available
    // until the picture is dropped.
    if (count >= kTintsPerPicture) return entry.texture;
    SDL_Surface* copy = SDL_DuplicateSurface(entry.pixels);
    if (copy == nullptr) return entry.texture;
    const Uint32 r = (rgb >> 16) & 0xff, g = (rgb >> 8) & 0xff, b = rgb & 0xff;
    // The same rounding as the renderer's own colour modulation: c * m / 255.
    for (int y = 0; y < copy->h; ++y) {
        // Rows are found by pitch, as a surface may pad them beyond its width.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(copy->pixels) + y * copy->pitch);
        for (int x = 0; x < copy->w; ++x) {
            const Uint32 p = row[x];
            // Alpha is kept. A channel of 200 under a tint of 128 becomes 200 * 128 / 255 = 100.
            row[x] = (p & 0xff000000u) | ((((p >> 16) & 0xff) * r / 255) << 16) |
                     ((((p >> 8) & 0xff) * g / 255) << 8) | ((p & 0xff) * b / 255);
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, copy);
    SDL_FreeSurface(copy);
    if (texture == nullptr) return entry.texture;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    // Counted only once the texture exists, so a failed attempt uses up no place.
    ++count;
    tinted_.emplace(key, texture);
    return texture;
}

// One copy per source texture, owned by greys_ until Drop. A failure is not stored, so the next
// call tries again.
SDL_Texture* SdlSprites::Grey(const Entry& entry) {
    if (entry.texture == nullptr || entry.pixels == nullptr) return nullptr;
    if (auto it = greys_.find(entry.texture); it != greys_.end()) return it->second;
    SDL_Surface* copy = SDL_DuplicateSurface(entry.pixels);
    if (copy == nullptr) return nullptr;
    for (int y = 0; y < copy->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(copy->pixels) + y * copy->pitch);
        for (int x = 0; x < copy->w; ++x) {
            const Uint32 p = row[x];
            // Rec. 601 luma in whole numbers.
            const Uint32 l = (((p >> 16) & 0xff) * 299 + ((p >> 8) & 0xff) * 587 + (p & 0xff) * 114) / 1000;
            // Pure red gives 255 * 299 / 1000 = 76. The weights add up to 1000, so white stays
            // 255.
            row[x] = (p & 0xff000000u) | (l << 16) | (l << 8) | l;
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, copy);
    SDL_FreeSurface(copy);
    if (texture == nullptr) return nullptr;
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    greys_.emplace(entry.texture, texture);
    return texture;
}

void SdlSprites::SetScale(float pixelsPerUnit) {
    // The renderer calls this with every SetView, so an unchanged scale must not throw the
    // pictures away.
    if (std::fabs(pixelsPerUnit - scale_) < 1e-4f) return;
    scale_ = pixelsPerUnit;
    Clear();
}

const SdlSprites::Entry& SdlSprites::Get(std::string_view name, float drawnW, float drawnH) {
    auto it = cache_.find(name);
    if (it == cache_.end()) {
        // A failed load is stored as well, as an entry without texture, so a missing file is not
        // read again on each draw.
        it = cache_.emplace(std::string(name), Load(std::string(name))).first;
    }
    Entry& entry = it->second;
    entry.used = true;
    // 15 % of slack, so a gently swelling piece does not rasterise every frame.
    constexpr float kSlack = 1.15f, kStep = 1.3f, kLargest = 2048;
    // A picture 100 pixels wide serves up to 115. The default drawn size of 0 passes too, giving
    // the natural entry.
    if (entry.texture == nullptr || (drawnW <= entry.pixelW * kSlack && drawnH <= entry.pixelH * kSlack)) {
        return entry;
    }
    if (!software_) {
        // A graphics card shrinks a large texture for nothing: the one texture grows in place.
        const int w =
            static_cast<int>(std::min(kLargest, std::max(drawnW, static_cast<float>(entry.pixelW))));
        const int h =
            static_cast<int>(std::min(kLargest, std::max(drawnH, static_cast<float>(entry.pixelH))));
        Entry bigger = Load(it->first, w, h);
        if (bigger.texture != nullptr) {
            // The old texture goes only after the new one has loaded; on failure the smaller one
            // stays in use. Assigning copies the pointers, so entry now owns them.
            Drop(entry);
            entry = bigger;
            entry.used = true;
        }
        return entry;
    }
    // Drawn larger: textures in steps of 30 % above the natural size, kept apart from it.  Small
    // beads sharing a picture with a screen-wide flash then never shrink the flash's pixels (the
    // software rasteriser reads every pixel of a picture it shrinks), and a flash swelling across
    // the board costs a few rasterisations, not one every other frame.
    const float ratio =
        std::max(drawnW / static_cast<float>(entry.pixelW), drawnH / static_cast<float>(entry.pixelH));
    // The smallest step whose size, with the slack, covers the demand. For 100 pixels drawn at
    // 200, log(2 / 1.15) / log(1.3) is about 2.1, so step 3: 100 * 1.3^3 gives 219 pixels, kept as
    // "NAME@3".
    const int step = std::max(1, static_cast<int>(std::ceil(std::log(ratio / kSlack) / std::log(kStep))));
    std::string key = it->first + "@" + std::to_string(step);
    if (auto big = large_.find(key); big != large_.end()) {
        big->second.used = true;
        return big->second;
    }
    const float grow = std::pow(kStep, static_cast<float>(step));
    const int w = static_cast<int>(std::min(kLargest, static_cast<float>(entry.pixelW) * grow));
    const int h = static_cast<int>(std::min(kLargest, static_cast<float>(entry.pixelH) * grow));
    Entry bigger = Load(it->first, w, h);
    if (bigger.texture == nullptr) return entry;
    bigger.used = true;
    // A full cache is emptied as a whole, which ends references to larger pictures handed out
    // earlier. The new one is not in the map yet and survives.
    if (large_.size() >= kLargeTextures) {
        for (auto& [name, e] : large_) Drop(e);
        large_.clear();
    }
    return large_.emplace(std::move(key), bigger).first->second;
}

// Rasterises the picture at its natural size, or larger to reach minW and minH in pixels. The
// caller owns the texture and pixels in the returned entry.
SdlSprites::Entry SdlSprites::Load(const std::string& name, int minW, int minH) {
    Entry entry;
    const auto path = Resources::Path("Sprites") / (name + ".svg");
    std::ifstream in(path, std::ios::binary);
    std::string svg;
    if (in) {
        std::stringstream text;
        text << in.rdbuf();
        svg = text.str();
    }
    entry.size = DeclaredSize(svg);
    SDL_Surface* surface = nullptr;
    if (!svg.empty() && entry.size.x > 0 && entry.size.y > 0) {
        int w = std::max(1, static_cast<int>(std::lround(entry.size.x * scale_)));
        // A 40 by 20 picture at scale 2 is 80 by 40 pixels. Asked for at least 120 by 50, it grows
        // by the larger of 1.5 and 1.25, to 120 by 60.
        int h = std::max(1, static_cast<int>(std::lround(entry.size.y * scale_)));
        // Drawn larger: keep the proportions and grow to the larger of the two demands.
        const float grow = std::max(minW > w ? static_cast<float>(minW) / static_cast<float>(w) : 1.f,
                                    minH > h ? static_cast<float>(minH) / static_cast<float>(h) : 1.f);
        w = static_cast<int>(std::lround(static_cast<float>(w) * grow));
        h = static_cast<int>(std::lround(static_cast<float>(h) * grow));
        // The stream reads straight from svg without copying it, so the string must live until the
        // picture is drawn. The SVG loader leaves the stream open, hence the close.
        SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
        surface = IMG_LoadSizedSVG_RW(rw, w, h);
        SDL_RWclose(rw);
    }
    if (surface != nullptr) {
        // The pixel loops here and in Tinted and Grey read 32-bit words with alpha in the top
        // byte, so the format must be exactly this one.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        surface = argb;
    }
    if (surface != nullptr) {
        entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        entry.pixelW = surface->w, entry.pixelH = surface->h;
        entry.opaque = true;
        // One pixel that is not fully solid settles it, and both loops stop there.
        for (int y = 0; y < surface->h && entry.opaque; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                              y * surface->pitch);
            for (int x = 0; x < surface->w; ++x) {
                if ((row[x] >> 24) != 0xff) {
                    entry.opaque = false;
                    break;
                }
            }
        }
        // Only the software renderer's tinted copies read the pixels again; a graphics card's
        // texture holds its own, so keeping them would hold every picture twice.
        if (software_) {
            entry.pixels = surface;
        } else {
            SDL_FreeSurface(surface);
        }
        if (entry.texture != nullptr) {
            SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
        }
    }
    // Failures end up here alike: no file, no declared size, a picture that will not rasterise or
    // a texture that cannot be made. The size is zeroed so that layout sees an empty picture, and
    // insert reports a name as new only once, which limits the log to one line each.
    if (entry.texture == nullptr) {
        if (entry.pixels != nullptr) SDL_FreeSurface(entry.pixels);
        entry.pixels = nullptr;
        entry.size = {0, 0};
        if (reported_.insert(name).second) Log::Error(Log::Text("No sprite : ", name));
    }
    return entry;
}

}  // namespace pomerel

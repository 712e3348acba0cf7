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
    static const std::regex w(R"(<svg[^>]*\swidth="([0-9.]+))"), h(R"(<svg[^>]*\sheight="([0-9.]+))");
    std::smatch mw, mh;
    if (std::regex_search(svg, mw, w) && std::regex_search(svg, mh, h)) {
        return {std::stof(mw[1].str()), std::stof(mh[1].str())};
    }
    return {0, 0};
}

}  // namespace

SdlSprites::~SdlSprites() {
    Clear();
}

void SdlSprites::Clear() {
    for (auto& [name, entry] : cache_) {
        if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
    }
    cache_.clear();
}

void SdlSprites::SetScale(float pixelsPerUnit) {
    if (std::fabs(pixelsPerUnit - scale_) < 1e-4f) return;
    scale_ = pixelsPerUnit;
    Clear();
}

const SdlSprites::Entry& SdlSprites::Get(std::string_view name, float drawnW, float drawnH) {
    auto it = cache_.find(name);
    if (it == cache_.end()) {
        it = cache_.emplace(std::string(name), Load(std::string(name))).first;
    }
    Entry& entry = it->second;
    // 15 % of slack, so a gently swelling piece does not rasterise every frame.
    constexpr float kSlack = 1.15f, kLargest = 2048;
    if (entry.texture != nullptr && (drawnW > entry.pixelW * kSlack || drawnH > entry.pixelH * kSlack)) {
        const int w =
            static_cast<int>(std::min(kLargest, std::max(drawnW, static_cast<float>(entry.pixelW))));
        const int h =
            static_cast<int>(std::min(kLargest, std::max(drawnH, static_cast<float>(entry.pixelH))));
        if (w > entry.pixelW || h > entry.pixelH) {
            Entry bigger = Load(it->first, w, h);
            if (bigger.texture != nullptr) {
                SDL_DestroyTexture(entry.texture);
                entry = bigger;
            }
        }
    }
    return entry;
}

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
        int h = std::max(1, static_cast<int>(std::lround(entry.size.y * scale_)));
        // Drawn larger: keep the proportions and grow to the larger of the two demands.
        const float grow = std::max(minW > w ? static_cast<float>(minW) / static_cast<float>(w) : 1.f,
                                    minH > h ? static_cast<float>(minH) / static_cast<float>(h) : 1.f);
        w = static_cast<int>(std::lround(static_cast<float>(w) * grow));
        h = static_cast<int>(std::lround(static_cast<float>(h) * grow));
        SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
        surface = IMG_LoadSizedSVG_RW(rw, w, h);
        SDL_RWclose(rw);
    }
    if (surface != nullptr) {
        entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        entry.pixelW = surface->w, entry.pixelH = surface->h;
        SDL_FreeSurface(surface);
        if (entry.texture != nullptr) {
            SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
        }
    }
    if (entry.texture == nullptr) {
        entry.size = {0, 0};
        if (reported_.insert(name).second) Log::Error(Log::Text("No sprite : ", name));
    }
    return entry;
}

}  // namespace pomerel

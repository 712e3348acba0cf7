#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "foundation/Vector.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace pomerel {

// The pictures of resources/Sprites/NAME.svg, rasterised by SDL_image at the window's scale the
// first time each is drawn and kept as textures.  A change of scale (the window was resized) drops
// them, to be rasterised afresh.  A missing or unreadable picture is logged once and draws nothing.
class SdlSprites {
public:
    explicit SdlSprites(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlSprites();
    SdlSprites(const SdlSprites&) = delete;
    SdlSprites& operator=(const SdlSprites&) = delete;

    struct Entry {
        SDL_Texture* texture = nullptr;
        Vector2 size;                // natural size in design units
        int pixelW = 0, pixelH = 0;  // of the texture
    };
    // The picture, or an entry without texture when there is none.  When it is to be drawn larger
    // than its texture (a picture shown bigger than its natural size), it is rasterised again at the
    // drawn size, so it stays sharp.
    const Entry& Get(std::string_view name, float drawnPixelsW = 0, float drawnPixelsH = 0);
    void SetScale(float pixelsPerUnit);
    size_t LoadedCount() const { return cache_.size(); }

private:
    Entry Load(const std::string& name, int minW = 0, int minH = 0);
    void Clear();

    SDL_Renderer* renderer_;
    float scale_ = 1;
    std::map<std::string, Entry, std::less<>> cache_;
    std::set<std::string, std::less<>> reported_;
};

}  // namespace pomerel

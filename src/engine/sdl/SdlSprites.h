#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "foundation/Vector.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace pomerel {

// The pictures of resources/Sprites/NAME.svg, rasterised by SDL_image at the window's scale the
// first time each is drawn and kept as textures.  A change of scale (the window was resized) drops
// them, to be rasterised afresh.  A missing or unreadable picture is logged once and draws nothing.
//
// A software rasteriser blends an untinted picture drawn at its own size with its fastest loop,
// and copies an opaque one without blending; a tint (the board's checkered cells) sends every
// pixel through a slow general loop.  So each picture keeps its pixels, knows whether it is
// opaque, and gives tinted copies made once per colour.
class SdlSprites {
public:
    explicit SdlSprites(SDL_Renderer* renderer);
    ~SdlSprites();
    SdlSprites(const SdlSprites&) = delete;
    SdlSprites& operator=(const SdlSprites&) = delete;

    struct Entry {
        SDL_Texture* texture = nullptr;
        Vector2 size;                   // natural size in design units
        int pixelW = 0, pixelH = 0;     // of the texture
        bool opaque = false;            // no pixel lets the background through
        SDL_Surface* pixels = nullptr;  // the rasterised picture, for tinted copies
        bool used = false;              // drawn since the last MarkUnused
    };
    // The picture, or an entry without texture when there is none.  When it is to be drawn larger
    // than its texture (a picture shown bigger than its natural size), it is rasterised again at the
    // drawn size, so it stays sharp.
    const Entry& Get(std::string_view name, float drawnPixelsW = 0, float drawnPixelsH = 0);
    // The picture with its colours multiplied by `rgb` (0xRRGGBB), made the first time it is asked
    // for; the plain texture when the picture already has too many tints (a colour that keeps
    // changing is better modulated while drawing than copied every frame).
    SDL_Texture* Tinted(const Entry& entry, uint32_t rgb);
    // The picture in greys (its luminance, alpha kept), made the first time it is asked for;
    // nullptr without pixels.
    SDL_Texture* Grey(const Entry& entry);
    void SetScale(float pixelsPerUnit);
    // A new scene's first frame: every picture is marked unused, the frame is drawn, and the
    // pictures it did not draw (the last scene's) are let go, so memory holds one scene's pictures
    // rather than every scene's seen so far.  A popup's picture dropped this way is rasterised
    // again when it opens.
    void MarkUnused();
    void DropUnused();
    size_t LoadedCount() const { return cache_.size(); }
    size_t TintedCount() const { return tinted_.size(); }
    // SDL's software renderer: the tinted copies and the separate larger textures pay only there
    // (a graphics card tints and shrinks for nothing).
    bool Software() const { return software_; }

    static constexpr int kTintsPerPicture = 8;
    static constexpr size_t kLargeTextures = 64;

private:
    Entry Load(const std::string& name, int minW = 0, int minH = 0);
    void Drop(Entry& entry);
    void Clear();

    SDL_Renderer* renderer_;
    float scale_ = 1;
    bool software_ = false;
    std::map<std::string, Entry, std::less<>> cache_;  // at the natural size
    std::map<std::string, Entry, std::less<>> large_;  // "NAME@STEP": drawn larger than that
    std::set<std::string, std::less<>> reported_;
    std::map<std::pair<SDL_Texture*, uint32_t>, SDL_Texture*> tinted_;
    std::map<SDL_Texture*, int> tintCount_;
    std::map<SDL_Texture*, SDL_Texture*> greys_;
};

}  // namespace pomerel

#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace pomerel {

// The game's fonts through SDL_ttf: a rounded sans for Latin text with fallbacks for scripts it
// lacks (Thai, Japanese, Korean, Chinese), each code point drawn by the first font that has it.
// Rendered lines are cached as textures (most labels change rarely) while they are drawn: a line
// not drawn for a second of drawn frames is let go, so a list scrolled past thousands of numbers
// holds the lines on screen, not the last few hundred it passed.  When no font can be opened at
// all, that is logged once and text draws nothing.
class SdlFonts {
public:
    explicit SdlFonts(SDL_Renderer* renderer);
    // With these font files (in order of preference) for both weights instead of the game's own.
    SdlFonts(SDL_Renderer* renderer, const std::vector<std::string>& fontFiles);
    ~SdlFonts();
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;

    struct Line {
        SDL_Texture* texture = nullptr;  // white text, tinted when drawn
        int width = 0, height = 0;       // pixels
    };
    // The line at `pixelSize`, or an empty line when nothing can draw it.
    const Line& Render(const FontSpec& font, int pixelSize, std::string_view utf8);
    // The line's size in pixels without drawing it.
    std::pair<int, int> Measure(const FontSpec& font, int pixelSize, std::string_view utf8);
    bool HasFonts() const { return !faces_[0].empty() || !faces_[1].empty(); }
    void Clear();
    // A drawn frame has ended: the lines no frame of the last kIdleFrames drew are let go.
    void EndFrame();
    size_t CachedCount() const { return lines_.size(); }

    static constexpr size_t kCachedLines = 600;  // at most, least recently drawn out first
    static constexpr uint64_t kIdleFrames = 60;

    // The font files tried, main first (searched in the system font folders).
    static std::vector<std::string> Candidates(FontWeight weight);

private:
    struct Face {
        std::string path;
        long index;
    };
    struct Run {
        TTF_Font* font;
        std::string text;
    };
    void Start(const std::vector<std::string> (&files)[2]);
    TTF_Font* Open(size_t face, FontWeight weight, int pixelSize);
    std::vector<Run> Split(FontWeight weight, int pixelSize, std::string_view utf8);

    SDL_Renderer* renderer_;
    std::vector<Face> faces_[2];  // per weight
    std::map<std::tuple<size_t, int, int>, TTF_Font*> open_;
    using Key = std::tuple<std::string, int, int>;
    struct Cached {
        Line line;
        std::list<Key>::iterator inRecent;
        uint64_t drawnAt = 0;  // the frame that last drew it
    };
    void Drop(const Key& key);

    std::map<Key, Cached> lines_;
    std::list<Key> recent_;  // most recently drawn first
    uint64_t frame_ = 0;
    Line empty_;
    bool reported_ = false;
};

}  // namespace pomerel

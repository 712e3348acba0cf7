/*
 * Turns a line of UTF-8 text into an SDL texture, mixing fonts when the first lacks some
 * characters. Split cuts the text into runs that share a font, opened on demand by Open; Measure
 * adds up the runs, and Render joins their pictures. Finished lines are kept in lines_, while
 * recent_ lists their keys from the latest used to the oldest, and the two must change together.
 * EndFrame and a full cache both discard from the old end.
 */
#include "engine/sdl/SdlFonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>

#include "foundation/Log.h"

namespace pomerel {
namespace {

// Decodes one UTF-8 code point at `i`, moving past it; a broken byte reads as U+FFFD.
uint32_t NextCodePoint(std::string_view s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    // The lead byte tells how many bytes follow, and the mask below strips its marker bits. For C3
    // A9, extra is 1 and cp goes from 3 to (3 << 6) | 0x29 = 0xE9. A sequence cut off by the end
    // of the text moves on by one byte.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (byte(i + static_cast<size_t>(k)) & 0x3F);
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

}  // namespace

std::vector<std::string> SdlFonts::Candidates(FontWeight weight) {
    const bool bold = weight == FontWeight::Bold;
    // The order is the order of preference: Split takes the first face that has the glyph.
    return {
        bold ? "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf"
             : "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
        bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
             : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        bold ? "/usr/share/fonts/truetype/noto/NotoSansThai-Bold.ttf"
             : "/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf",
        // One collection covers Japanese, Korean and Chinese (face 0 holds every CJK glyph).
        bold ? "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
             : "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",  // symbols (♥, ★) the others lack
    };
}

SdlFonts::SdlFonts(SDL_Renderer* renderer) : renderer_(renderer) {
    const std::vector<std::string> files[2] = {Candidates(FontWeight::Regular), Candidates(FontWeight::Bold)};
    Start(files);
}

SdlFonts::SdlFonts(SDL_Renderer* renderer, const std::vector<std::string>& fontFiles) : renderer_(renderer) {
    // Both weights get the same files, so bold text looks like regular.
    const std::vector<std::string> files[2] = {fontFiles, fontFiles};
    Start(files);
}

void SdlFonts::Start(const std::vector<std::string> (&files)[2]) {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        Log::Error(Log::Text("No font : SDL_ttf could not start: ", TTF_GetError()));
        reported_ = true;
        return;
    }
    for (int w = 0; w < 2; ++w) {
        for (const auto& path : files[w]) {
            std::error_code ec;
            // Only existence is checked here, and the error code keeps exists from throwing; a
            // file that can't be read as a font shows up later, in Open.
            if (std::filesystem::exists(path, ec)) faces_[w].push_back({path, 0});
        }
    }
    if (faces_[0].empty() && faces_[1].empty()) {
        Log::Error("No font : none of the game's fonts is installed (fonts-noto-core, fonts-dejavu-core)");
        reported_ = true;
    }
}

SdlFonts::~SdlFonts() {
    // SDL frees a renderer's textures along with it, so this object has to be destroyed before its
    // renderer.
    Clear();
    for (auto& [key, font] : open_) {
        if (font != nullptr) TTF_CloseFont(font);
    }
}

void SdlFonts::Clear() {
    for (auto& [key, entry] : lines_) {
        if (entry.line.texture != nullptr) SDL_DestroyTexture(entry.line.texture);
    }
    lines_.clear();
    recent_.clear();
}

void SdlFonts::Drop(const Key& key) {
    // The key may be a reference into recent_ itself, as when the caller passes recent_.back(), so
    // it must not be read after the erase from recent_.
    auto found = lines_.find(key);
    if (found == lines_.end()) return;
    if (found->second.line.texture != nullptr) SDL_DestroyTexture(found->second.line.texture);
    recent_.erase(found->second.inRecent);
    lines_.erase(found);
}

// Called once a frame, as frame_ is the clock for idle lines: one last drawn at frame 100 goes
// when frame_ passes 100 + kIdleFrames.
void SdlFonts::EndFrame() {
    ++frame_;
    // The least recently drawn lines are at the back: stop at the first one drawn lately.
    while (!recent_.empty() && lines_.at(recent_.back()).drawnAt + kIdleFrames < frame_) Drop(recent_.back());
}

TTF_Font* SdlFonts::Open(size_t face, FontWeight weight, int pixelSize) {
    const int w = static_cast<int>(weight);
    const auto key = std::make_tuple(face, w, pixelSize);
    auto it = open_.find(key);
    if (it != open_.end()) return it->second;
    const Face& f = faces_[w][face];
    TTF_Font* font = TTF_OpenFontIndex(f.path.c_str(), pixelSize, f.index);
    if (font == nullptr) Log::Error(Log::Text("No font : ", f.path, " (", TTF_GetError(), ")"));
    // A failed open is stored too, as null, so it is logged once and not tried again for each
    // character.
    open_[key] = font;
    return font;
}

std::vector<SdlFonts::Run> SdlFonts::Split(FontWeight weight, int pixelSize, std::string_view utf8) {
    std::vector<Run> runs;
    const int w = static_cast<int>(weight);
    // If one weight has no installed files, the text borrows the other's.
    if (faces_[w].empty()) weight = static_cast<FontWeight>(1 - w);
    const size_t faceCount = faces_[static_cast<int>(weight)].size();
    size_t i = 0;
    while (i < utf8.size()) {
        const size_t start = i;
        const uint32_t cp = NextCodePoint(utf8, i);
        TTF_Font* chosen = nullptr;
        for (size_t f = 0; f < faceCount && chosen == nullptr; ++f) {
            TTF_Font* font = Open(f, weight, pixelSize);
            // A space skips the glyph check and goes to the first face that opens.
            if (font != nullptr && (cp == ' ' || TTF_GlyphIsProvided32(font, cp))) chosen = font;
        }
        if (chosen == nullptr && faceCount > 0) chosen = Open(0, weight, pixelSize);  // draws its own box
        if (chosen == nullptr) continue;
        if (runs.empty() || runs.back().font != chosen) runs.push_back({chosen, {}});
        runs.back().text.append(utf8.substr(start, i - start));
    }
    return runs;
}

std::pair<int, int> SdlFonts::Measure(const FontSpec& font, int pixelSize, std::string_view utf8) {
    int width = 0, height = 0;
    for (const auto& run : Split(font.weight, pixelSize, utf8)) {
        int w = 0, h = 0;
        TTF_SizeUTF8(run.font, run.text.c_str(), &w, &h);
        width += w, height = std::max(height, TTF_FontHeight(run.font));
    }
    return {width, height};
}

const SdlFonts::Line& SdlFonts::Render(const FontSpec& font, int pixelSize, std::string_view utf8) {
    if (!HasFonts() || utf8.empty()) return empty_;
    const Key key{std::string(utf8), pixelSize, static_cast<int>(font.weight)};
    auto found = lines_.find(key);
    if (found != lines_.end()) {
        // Splicing moves the list node without invalidating the iterator stored in inRecent.
        recent_.splice(recent_.begin(), recent_, found->second.inRecent);
        found->second.drawnAt = frame_;
        return found->second.line;
    }
    const auto runs = Split(font.weight, pixelSize, utf8);
    std::vector<std::pair<SDL_Surface*, TTF_Font*>> parts;
    int width = 0, ascent = 0, below = 0;
    for (const auto& run : runs) {
        SDL_Surface* s = TTF_RenderUTF8_Blended(run.font, run.text.c_str(), SDL_Color{255, 255, 255, 255});
        if (s == nullptr) continue;
        parts.emplace_back(s, run.font);
        width += s->w;
        // The tallest part above the baseline and the deepest below may come from different fonts:
        // ascents 30 and 25 with heights 40 and 40 give 30 + 15 = 45 rows.
        ascent = std::max(ascent, TTF_FontAscent(run.font));
        below = std::max(below, s->h - TTF_FontAscent(run.font));
    }
    Line line;
    if (!parts.empty()) {
        SDL_Surface* all =
            SDL_CreateRGBSurfaceWithFormat(0, width, ascent + below, 32, SDL_PIXELFORMAT_ARGB8888);
        int x = 0;
        for (auto [s, runFont] : parts) {
            // Runs of different fonts share one baseline.
            const int top = ascent - TTF_FontAscent(runFont);
            // Copies pixels with their alpha as they are; blending onto the transparent surface
            // would darken the soft edges.
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
            SDL_Rect dst{x, top, s->w, s->h};
            SDL_BlitSurface(s, nullptr, all, &dst);
            x += s->w;
            SDL_FreeSurface(s);
        }
        line.texture = SDL_CreateTextureFromSurface(renderer_, all);
        if (line.texture != nullptr) SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
        line.width = all->w, line.height = all->h;
        SDL_FreeSurface(all);
    }
    // Makes room before the new key goes in front, so the line being added can't be the one
    // dropped. The reference returned below lasts no longer than its line stays cached.
    if (lines_.size() >= kCachedLines) Drop(recent_.back());
    recent_.push_front(key);
    return lines_.emplace(key, Cached{line, recent_.begin(), frame_}).first->second.line;
}

}  // namespace pomerel

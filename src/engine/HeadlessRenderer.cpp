/*
 * Answers size queries with fixed figures and counts the drawing calls it receives. Size queries
 * and sprite draws share one lookup, so an unknown picture has zero size, is not counted and is
 * logged only the first time. The counts grow until Clear(), which leaves the known and the
 * reported names alone.
 */
#include "engine/HeadlessRenderer.h"

#include <algorithm>

#include <filesystem>

#include "engine/Resources.h"
#include "foundation/Log.h"

namespace pomerel {

HeadlessRenderer::HeadlessRenderer() {
    std::error_code ec;
    const auto folder = Resources::Path("Sprites");
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception, and no picture is known.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() == ".svg") known_.insert(entry.path().stem().string());
    }
}

void HeadlessRenderer::SetKnownSprites(std::vector<std::string> names, Vector2 sizeEach) {
    known_.clear();
    for (auto& n : names) known_.insert(std::move(n));
    sizeEach_ = sizeEach;
}

bool HeadlessRenderer::Known(std::string_view sprite) {
    if (known_.contains(sprite)) return true;
    if (!reportedMissing_.contains(sprite)) {
        reportedMissing_.emplace(sprite);
        Log::Error(Log::Text("No sprite : ", sprite));
    }
    return false;
}

Vector2 HeadlessRenderer::SpriteSize(std::string_view sprite) {
    return Known(sprite) ? sizeEach_ : Vector2{};
}

void HeadlessRenderer::DrawSprite(std::string_view sprite, const Quad&, const UvRect&, Color) {
    if (Known(sprite)) ++spritesDrawn;
}

void HeadlessRenderer::FillQuad(const Quad&, Color) {
    ++quadsFilled;
}

// At size 20, "été" takes five bytes but counts as three characters, so it measures 33 by 20.
Vector2 HeadlessRenderer::MeasureText(const FontSpec& font, std::string_view utf8) {
    size_t chars = 0;
    for (unsigned char c : utf8) chars += (c & 0xC0) != 0x80;  // counts code points, not bytes
    return {static_cast<float>(chars) * font.size * 0.55f, font.size};
}

void HeadlessRenderer::DrawText(const FontSpec& font, std::string_view utf8, Color, const Affine&, Vector2) {
    ++textsDrawn;
    texts.emplace_back(utf8);
    smallestText = std::min(smallestText, font.size);
}

}  // namespace pomerel

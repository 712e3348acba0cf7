// The SDL backend drawing off-screen (no display needed): pictures, fonts and their fallbacks.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "TempDir.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/SceneDirector.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlWindow.h"
#include "foundation/Log.h"

namespace pomerel {
namespace {

class SdlBackend : public testing::Test {
protected:
    void SetUp() override {
        // Has to be set before SDL_Init, which is where the video driver is chosen.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = std::make_unique<SdlWindow>(SdlWindow::Options{360, 640, true});
        ASSERT_TRUE(window->Ok()) << window->Error();
    }
    void TearDown() override {
        // The window's SDL objects have to be destroyed while SDL is still running, so it goes
        // before SDL_Quit.
        window.reset();
        SDL_Quit();
    }
    std::unique_ptr<SdlWindow> window;
};

TEST_F(SdlBackend, PicturesAreRasterisedAtTheWindowsScaleAndAMissingOneIsLoggedOnce) {
    LogCapture log;
    SceneDirector& director = SceneDirector::Instance();
    auto* block = director.SceneLayer().Create<Image>("Block", "block_1");
    block->size = {68, 68};
    director.SceneLayer().Create<Image>("Missing", "no_such_picture");
    director.SceneLayer().Create<Image>("MissingAgain", "no_such_picture");
    window->Render(director);
    // Two nodes drawn in two frames ask for the missing picture again and again, yet the log may
    // name it once.
    window->Render(director);
    auto& sprites = window->Renderer().Sprites();
    // The size stays in design units, while the texture is measured in pixels: 68 units at half
    // scale make 34.
    EXPECT_EQ(sprites.Get("block_1").size, (Vector2{68, 68}));
    EXPECT_NE(sprites.Get("block_1").texture, nullptr);
    int w = 0, h = 0;
    SDL_QueryTexture(sprites.Get("block_1").texture, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 34) << "a 360-pixel window is half the design width";
    // Shown at three times its size, it is rasterised again at least at the drawn size, staying
    // sharp, apart from the natural-size texture that smaller uses keep drawing from.
    block->size = {204, 204};
    window->Render(director);
    SDL_Texture* large = sprites.Get("block_1", 102, 102).texture;
    ASSERT_NE(large, nullptr);
    EXPECT_NE(large, sprites.Get("block_1").texture);
    SDL_QueryTexture(large, nullptr, nullptr, &w, &h);
    // The texture may be a little smaller than the drawn size, but within bounds: at least 89
    // pixels wide and at most 163. This slack is what lets nearby sizes share one texture.
    EXPECT_GE(w * 1.15, 102);
    EXPECT_LE(w, 102 * 1.6);
    EXPECT_EQ(sprites.Get("block_1", 110, 110).texture, large) << "a slightly different size reuses it";
    // Asking without a drawn size still gives the natural texture, so the large one was added
    // beside it and did not replace it.
    SDL_QueryTexture(sprites.Get("block_1").texture, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 34);
    EXPECT_EQ(sprites.Get("no_such_picture").texture, nullptr);
    EXPECT_EQ(log.Count("No sprite : no_such_picture"), 1);
    EXPECT_GE(window->Renderer().drawCalls, 1);
}

// The colour of the pixel at the window's centre.
SDL_Color CentrePixel(SdlWindow& window, SceneDirector& director) {
    test::TempDir dir;
    // The frame is read back through a real screenshot file, so the pixel is what a saved picture
    // would show.
    const std::string path = (dir.Path() / "shot.png").string();
    EXPECT_TRUE(window.Screenshot(director, path));
    SDL_Surface* shot = IMG_Load(path.c_str());
    EXPECT_NE(shot, nullptr);
    // An ASSERT needs a function that returns void, so the null case has to leave by hand before
    // the surface is used.
    if (shot == nullptr) return {};
    // Brings the loaded picture to one known layout, since the shifts below depend on where each
    // channel sits.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(shot);
    // The pitch is in bytes and may include padding, so the row step is pitch / 4 pixels and not
    // the width. The top byte is alpha, which is left out.
    const Uint32 p = static_cast<Uint32*>(argb->pixels)[argb->h / 2 * (argb->pitch / 4) + argb->w / 2];
    SDL_FreeSurface(argb);
    return {static_cast<Uint8>(p >> 16), static_cast<Uint8>(p >> 8), static_cast<Uint8>(p), 255};
}

TEST_F(SdlBackend, TintsAndSeeThroughBandsLookAsModulatedAndBlendedButAreMadeOnce) {
    SceneDirector& director = SceneDirector::Instance();
    auto* tile = director.SceneLayer().Create<Image>("Tile", "cell");
    tile->size = {200, 200};
    const Color shade = Color::Bytes(200, 100, 50);
    tile->color = shade;
    // This first picture is drawn from a tinted copy and is kept to compare with the modulated one
    // further down.
    const SDL_Color copied = CentrePixel(*window, director);
    window->Render(director);
    auto& sprites = window->Renderer().Sprites();
    EXPECT_EQ(sprites.TintedCount(), 1u) << "one copy for one colour, however many frames";
    // A colour that keeps changing stops making copies and is modulated while drawing instead.
    for (int i = 0; i < 30; ++i) {
        tile->color = Color::Bytes(static_cast<uint8_t>(10 + i), 90, 90);
        window->Render(director);
    }
    EXPECT_EQ(sprites.TintedCount(), static_cast<size_t>(SdlSprites::kTintsPerPicture));
    // Both ways give the same picture, within a step of rounding.
    tile->color = Color::Bytes(201, 100, 50);
    const SDL_Color modulated = CentrePixel(*window, director);
    EXPECT_EQ(sprites.TintedCount(), static_cast<size_t>(SdlSprites::kTintsPerPicture));
    EXPECT_NEAR(copied.r, modulated.r, 2);
    EXPECT_NEAR(copied.g, modulated.g, 2);
    EXPECT_NEAR(copied.b, modulated.b, 2);
    // The tile lies at the centre, where the next pixels are read, so it has to go.
    tile->Destroy();

    // A see-through band over a red backdrop mixes as a blended fill would.
    auto* backdrop = director.SceneLayer().Create<Image>("Backdrop");
    backdrop->Stretch();
    backdrop->color = Color::Bytes(255, 0, 0);
    auto* band = director.SceneLayer().Create<Image>("Band");
    band->size = {400, 300};
    // Alpha 128 of 255 gives blue 255 * 128 / 255 = 128 and leaves red 255 * 127 / 255 = 127.
    band->color = Color::Bytes(0, 0, 255, 128);
    const SDL_Color mixed = CentrePixel(*window, director);
    EXPECT_NEAR(mixed.r, 127, 2);
    EXPECT_NEAR(mixed.b, 128, 2);
    window->Render(director);
    // Only the see-through band is kept as a made picture. The opaque backdrop adds none, and a
    // further frame does not make the band again.
    EXPECT_EQ(window->Renderer().SolidCount(), 1u);
}

TEST_F(SdlBackend, AGreyPictureIsItsLuminanceAndHalfGreyLiesBetween) {
    SceneDirector& director = SceneDirector::Instance();
    auto* block = director.SceneLayer().Create<Image>("Block", "block_1");  // the red block
    block->size = {300, 300};
    block->position = {90, 90};  // the window's centre on the red body, away from the white heart
    const SDL_Color colour = CentrePixel(*window, director);
    // Makes sure the sampled pixel has a strong colour, as a nearly grey one would pass the checks
    // below without any greying.
    ASSERT_GT(colour.r, colour.g + 60) << "red";
    block->grayscale = 1;
    const SDL_Color grey = CentrePixel(*window, director);
    EXPECT_EQ(grey.r, grey.g);
    EXPECT_EQ(grey.g, grey.b);
    // The weights add up to 1000, so white stays white. Green counts most, which is why a plain
    // average of the channels would not pass for a red pixel.
    EXPECT_NEAR(grey.r, (colour.r * 299 + colour.g * 587 + colour.b * 114) / 1000, 3);
    block->grayscale = 0.5f;
    const SDL_Color half = CentrePixel(*window, director);
    // Half grey is the midpoint of the coloured and the grey pixel in each channel, with a little
    // room for rounding.
    EXPECT_NEAR(half.r, (colour.r + grey.r) / 2, 4);
    EXPECT_NEAR(half.g, (colour.g + grey.g) / 2, 4);
}

TEST_F(SdlBackend, TextInOtherScriptsComesFromTheFallbackFonts) {
    auto& fonts = window->Renderer().Fonts();
    ASSERT_TRUE(fonts.HasFonts());
    const FontSpec font{32, FontWeight::Bold};
    for (const char* text : {"Pomerel", "ภาษาไทย", "日本語", "한국어", "中文", "♥ ★"}) {
        const auto& line = fonts.Render(font, 32, text);
        EXPECT_NE(line.texture, nullptr) << text;
        // A texture alone could be blank or a sliver, so the width is checked as well.
        EXPECT_GT(line.width, 20) << text;
    }
    // A measured line is as wide as the drawn one.
    EXPECT_EQ(fonts.Measure(font, 32, "日本語").first, fonts.Render(font, 32, "日本語").width);
}

TEST_F(SdlBackend, ALineNoFrameDrewForASecondIsLetGoAndALineStillDrawnIsKept) {
    auto& fonts = window->Renderer().Fonts();
    ASSERT_TRUE(fonts.HasFonts());
    const FontSpec font{32, FontWeight::Bold};
    // Starts from an empty cache, so the counts below cover these two lines only.
    fonts.Clear();
    SDL_Texture* shown = fonts.Render(font, 32, "Lv 12").texture;
    fonts.Render(font, 32, "1999");  // a number scrolled past
    // Each pass is one frame that draws the first line and not the second. The unchanged texture
    // pointer shows that the cached line is reused.
    for (uint64_t frame = 0; frame < SdlFonts::kIdleFrames; ++frame) {
        EXPECT_EQ(fonts.Render(font, 32, "Lv 12").texture, shown) << "kept, not drawn again";
        fonts.EndFrame();
    }
    EXPECT_EQ(fonts.CachedCount(), 2u) << "a second of frames without it is not yet idle";
    // One frame beyond the limit drops the idle line. The other was drawn in the last pass, so it
    // has been idle for a single frame and stays.
    fonts.EndFrame();
    EXPECT_EQ(fonts.CachedCount(), 1u);
    EXPECT_EQ(fonts.Render(font, 32, "Lv 12").texture, shown);
    EXPECT_NE(fonts.Render(font, 32, "1999").texture, nullptr) << "drawn again when it comes back";
}

TEST_F(SdlBackend, WithoutAnyFontTextDrawsNothingAndSaysSoOnce) {
    LogCapture log;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        // Given its own renderer and a font path that does not exist. The inner scope ends the
        // fonts before the renderer they use is destroyed.
        SdlFonts fonts(renderer, {"/no/such/font.ttf"});
        EXPECT_FALSE(fonts.HasFonts());
        const FontSpec font{32, FontWeight::Bold};
        // Without a font the calls still return a result, with no texture and no width, so callers
        // need no special case.
        EXPECT_EQ(fonts.Render(font, 32, "Pomerel").texture, nullptr);
        EXPECT_EQ(fonts.Render(font, 32, "again").width, 0);
        EXPECT_EQ(fonts.Measure(font, 32, "Pomerel").first, 0);
    }
    // Three calls went without a font, but the log says so once.
    EXPECT_EQ(log.Count("No font"), 1);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

TEST_F(SdlBackend, AScreenshotIsAPngOfTheFrame) {
    SceneDirector& director = SceneDirector::Instance();
    auto* label = director.SceneLayer().Create<Label>("Hello", "Hello", 60);
    label->size = {600, 100};
    test::TempDir dir;
    const std::string path = (dir.Path() / "shot.png").string();
    ASSERT_TRUE(window->Screenshot(director, path));
    EXPECT_TRUE(std::filesystem::exists(path));
    // A small floor on the size, so that an empty file does not count as a picture.
    EXPECT_GT(std::filesystem::file_size(path), 100u);
}

}  // namespace
}  // namespace pomerel

namespace pomerel {
namespace {

// A still screen is drawn once; any change to what it shows (a move, a fade, a text) draws again.
TEST_F(SdlBackend, AnUnchangedFrameIsNotDrawnAgain) {
    SceneDirector& director = SceneDirector::Instance();
    auto* block = director.SceneLayer().Create<Image>("Block", "block_1");
    block->size = {68, 68};
    auto* label = director.SceneLayer().Create<Label>("Moves", "20");
    label->size = {200, 60};
    // Nothing has been drawn yet, so the first call has to draw. The two after it find the same
    // content and skip.
    EXPECT_TRUE(window->RenderIfChanged(director));
    EXPECT_FALSE(window->RenderIfChanged(director));
    EXPECT_FALSE(window->RenderIfChanged(director));
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The cases run in this order on the same nodes, each starting from what the last one left.
    // Hiding the block comes after its other changes, since a change to a hidden block would not
    // alter what is shown. The last case changes no node: a frame drawn directly by Render makes
    // the next call draw again.
    const Case cases[] = {
        {"moved", [&] { block->position.x += 1; }},
        {"faded", [&] { block->alpha = 0.5f; }},
        {"tinted", [&] { block->color = Color{1, 0, 0, 1}; }},
        {"new text", [&] { label->SetText("19"); }},
        {"hidden", [&] { block->active = false; }},
        {"drawn by Render", [&] { window->Render(director); }},
    };
    for (const auto& c : cases) {
        c.change();
        EXPECT_TRUE(window->RenderIfChanged(director)) << c.what;
        // The second call shows that the change was taken in. Without it, a window that drew on
        // every call would pass.
        EXPECT_FALSE(window->RenderIfChanged(director)) << c.what << ", then still";
    }
}

}  // namespace
}  // namespace pomerel

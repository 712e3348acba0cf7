// The SDL backend drawing off-screen (no display needed): pictures, fonts and their fallbacks.
#include <SDL.h>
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
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = std::make_unique<SdlWindow>(SdlWindow::Options{360, 640, true});
        ASSERT_TRUE(window->Ok()) << window->Error();
    }
    void TearDown() override {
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
    window->Render(director);
    auto& sprites = window->Renderer().Sprites();
    EXPECT_EQ(sprites.Get("block_1").size, (Vector2{68, 68}));
    EXPECT_NE(sprites.Get("block_1").texture, nullptr);
    int w = 0, h = 0;
    SDL_QueryTexture(sprites.Get("block_1").texture, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 34) << "a 360-pixel window is half the design width";
    // Shown at three times its size, it is rasterised again at the drawn size, staying sharp.
    block->size = {204, 204};
    window->Render(director);
    SDL_QueryTexture(sprites.Get("block_1").texture, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 102);
    EXPECT_EQ(sprites.Get("no_such_picture").texture, nullptr);
    EXPECT_EQ(log.Count("No sprite : no_such_picture"), 1);
    EXPECT_GE(window->Renderer().drawCalls, 1);
}

TEST_F(SdlBackend, TextInOtherScriptsComesFromTheFallbackFonts) {
    auto& fonts = window->Renderer().Fonts();
    ASSERT_TRUE(fonts.HasFonts());
    const FontSpec font{32, FontWeight::Bold};
    for (const char* text : {"Pomerel", "ภาษาไทย", "日本語", "한국어", "中文", "♥ ★"}) {
        const auto& line = fonts.Render(font, 32, text);
        EXPECT_NE(line.texture, nullptr) << text;
        EXPECT_GT(line.width, 20) << text;
    }
    // A measured line is as wide as the drawn one.
    EXPECT_EQ(fonts.Measure(font, 32, "日本語").first, fonts.Render(font, 32, "日本語").width);
}

TEST_F(SdlBackend, WithoutAnyFontTextDrawsNothingAndSaysSoOnce) {
    LogCapture log;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        SdlFonts fonts(renderer, {"/no/such/font.ttf"});
        EXPECT_FALSE(fonts.HasFonts());
        const FontSpec font{32, FontWeight::Bold};
        EXPECT_EQ(fonts.Render(font, 32, "Pomerel").texture, nullptr);
        EXPECT_EQ(fonts.Render(font, 32, "again").width, 0);
        EXPECT_EQ(fonts.Measure(font, 32, "Pomerel").first, 0);
    }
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
    EXPECT_GT(std::filesystem::file_size(path), 100u);
}

}  // namespace
}  // namespace pomerel

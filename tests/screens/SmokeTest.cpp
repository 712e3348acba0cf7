// The real game under a virtual display: an automation script opens the widget popup over the
// picture gallery and saves a screenshot, which must exist and show more than one colour.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>

#include "TempDir.h"

namespace {

// The shell's "command -v" exits with 0 when the program is found; its output is thrown away
// because only the status matters.
bool OnPath(const char* program) {
    return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

TEST(GameSmoke, ThePopupOverTheGalleryIsOnTheScreenshot) {
    if (!OnPath("xvfb-run"))
        GTEST_SKIP() << "xvfb-run is not installed (apt-get install xvfb): the game cannot be started";
    pomerel::test::TempDir dir;
    const auto shot = dir.Path() / "popup.png";
    const auto script = dir.Path() / "popup.txt";
    // A fresh player first takes the daily bonus over the title.
    std::ofstream(script) << "wait 0.5\ntap btnClaim\nwait 1.2\ntap btnClose\nexpect Title 10\ntap btnPopup\nwait 1.5\nscreenshot " << shot.string()
                          << "\nquit\n";
    const std::string command = std::string("xvfb-run -a -s '-screen 0 720x1300x24' ") + POMEREL_BINARY_DIR +
                                "/src/app/pomerel --scene Title --offline --data-dir " + (dir.Path() / "data").string() +
                                " --automation " + script.string() + " > " +
                                (dir.Path() / "log.txt").string() + " 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream logFile(dir.Path() / "log.txt");
    const std::string log((std::istreambuf_iterator<char>(logFile)), {});
    ASSERT_EQ(status, 0) << log;
    ASSERT_TRUE(std::filesystem::exists(shot)) << log;

    SDL_Surface* loaded = IMG_Load(shot.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->w, 540);
    EXPECT_EQ(image->h, 960);
    std::set<Uint32> colours;
    for (int y = 0; y < image->h; y += 7) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(image->pixels) + y * image->pitch);
        for (int x = 0; x < image->w; x += 7) colours.insert(row[x] & 0xF0F0F0);
    }
    // The popup's cream panel sits in the middle, beside its title.
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(image->pixels) +
                                                      (image->h * 28 / 100) * image->pitch);
    const Uint32 panel = row[image->w / 2 + 170];
    SDL_FreeSurface(image);
    EXPECT_GT(colours.size(), 50u) << "a blank or single-colour screenshot";
    EXPECT_GT((panel >> 16) & 0xFF, 0xE0u);
    EXPECT_GT((panel >> 8) & 0xFF, 0xD0u);
}

}  // namespace

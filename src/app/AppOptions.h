#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pomerel {

// The command line of the game.  None of it is needed to play; the options serve tests and
// developers.
struct AppOptions {
    std::string automation;         // --automation FILE
    std::string scene = "Splash";   // --scene NAME: start in this scene
    std::string levelFile;          // --level-file FILE: play this level text on the level screen
    std::string serverUrl;          // --server URL: the game server instead of the build settings' one
    std::string dataDir;            // --data-dir DIR: the stored settings' folder instead of the player's
    bool offline = false;           // --offline: talk to no server at all
    std::string language;           // --language CODE: the texts' language instead of the system's
    bool adsFail = false;           // --ads-fail: every ad load fails
    std::string storeFail;          // --store-fail MODE: the sandbox store fails connect, purchase or restore
    int frameReport = 0;            // --frame-report [FRAMES]: measure frames and quit
    std::string frameDump;          // --frame-dump FILE: the report's drawing calls, for the bare reference
    bool offscreen = false;         // --offscreen: draw without a window (no display needed)
    int width = 540, height = 960;  // --size WxH
    bool help = false;
    std::vector<std::string> errors;

    static AppOptions Parse(int argc, char** argv);
    static const char* Usage();
};

}  // namespace pomerel

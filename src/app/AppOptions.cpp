/*
 * Turns the command line into an AppOptions value and holds the help text. Parse goes through the
 * arguments once, from left to right, and does not stop at a mistake: it adds a message to errors
 * and carries on, so that main can print them all together. A refused value may still stand in its
 * field, so errors must be checked before the options are used, as main does.
 */
#include "app/AppOptions.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "config/BuildSettings.h"

namespace pomerel {

const char* AppOptions::Usage() {
    // Nothing ties this text to Parse, so a new option has to be added in both places.
    return "usage: pomerel [--scene NAME] [--server URL] [--data-dir DIR] [--offline] [--language CODE] [--size WxH]\n"
           "               [--automation FILE] [--frame-report [FRAMES]] [--frame-dump FILE] [--offscreen]\n"
           "  --scene NAME        start in Splash (default), Title, Stage, Game or Gallery (every picture)\n"
           "  --level-file FILE   open the level screen on the level text in FILE (for level designers)\n"
           "  --server URL        talk to the game server at URL (default: resources/settings.json)\n"
           "  --data-dir DIR      keep the stored settings in DIR (default: $XDG_DATA_HOME/pomerel)\n"
           "  --offline           play without the game server\n"
           "  --language CODE     the texts in this language (de, en, ...; default: the system's)\n"
           "  --ads-fail          every ad fails to load (the game's answers to an ad network with no fill)\n"
           "  --store-fail MODE   the sandbox store fails MODE: connect, purchase or restore\n"
           "  --size WxH          window size in pixels (default 540x960; the design is 720x1280)\n"
           "  --automation FILE   run the steps of FILE: tap NAME, tapcell X Y, back, wait SECONDS,\n"
           "                      scroll VIEW POSITION SECONDS, screenshot PATH.png, purchase PRODUCT_ID,\n"
           "                      leaderboard, achievements, quit\n"
           "  --frame-report [N]  the level screen of level 1 at 720x1280, its board tapped by automation,\n"
           "                      for N frames (default 600); prints the median and 99th percentile\n"
           "                      frame time and the processor time a frame (with --scene NAME: that\n"
           "                      scene, driven by the --automation script)\n"
           "  --frame-dump FILE   with --frame-report: writes every measured frame's drawing calls to FILE\n"
           "                      (bench/engine/frame-ratio.sh replays them in a bare SDL program)\n"
           "  --offscreen         draw into an off-screen picture instead of a window\n";
}

AppOptions AppOptions::Parse(int argc, char** argv) {
    AppOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Takes the following argument as the value and moves i past it, so the loop does not read
        // it as an option. At the end of the line it records an error and returns null, which is
        // why the callers test the pointer first.
        auto next = [&](const char* what) -> const char* {
            if (i + 1 < argc) return argv[++i];
            o.errors.push_back(std::string(arg) + " needs " + what);
            return nullptr;
        };
        if (arg == "--automation") {
            if (const char* v = next("a file")) o.automation = v;
        } else if (arg == "--level-file") {
            if (const char* v = next("a level file")) o.levelFile = v;
        } else if (arg == "--server") {
            if (const char* v = next("a server address")) {
                std::string error;
                // An empty result means the address was refused, and error then holds the reason
                // for the message.
                o.serverUrl = BuildSettings::NormalisedServerUrl(v, &error);
                if (o.serverUrl.empty()) o.errors.push_back(std::string("--server ") + v + ": " + error);
            }
        } else if (arg == "--offline") {
            o.offline = true;
        } else if (arg == "--language") {
            if (const char* v = next("a language code")) {
                // Letters and underscores (de, de_AT): the code names a catalogue file, never a path.
                const std::string_view code = v;
                // One to eight characters: "de_AT" passes, while "de-AT" fails on the hyphen and
                // "../de" on the dot. A refused code leaves language as it was.
                const bool letters = !code.empty() && code.size() <= 8 &&
                                     code.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_") ==
                                         std::string_view::npos;
                if (letters) {
                    o.language = v;
                } else {
                    o.errors.push_back(std::string("--language ") + v + ": expected a language code such as de or de_AT");
                }
            }
        } else if (arg == "--ads-fail") {
            o.adsFail = true;
        } else if (arg == "--store-fail") {
            if (const char* v = next("connect, purchase or restore")) {
                o.storeFail = v;
                // The comparison is exact, so "Connect" is refused too.
                if (o.storeFail != "connect" && o.storeFail != "purchase" && o.storeFail != "restore")
                    o.errors.push_back(std::string("--store-fail ") + v + ": expected connect, purchase or restore");
            }
        } else if (arg == "--data-dir") {
            if (const char* v = next("a folder")) {
                o.dataDir = v;
                // An empty folder elsewhere means the player's own data folder, so an empty
                // argument is refused instead of quietly choosing that one.
                if (o.dataDir.empty()) o.errors.push_back("--data-dir needs a folder");
            }
        } else if (arg == "--scene") {
            if (const char* v = next("a scene name")) o.scene = v;
        } else if (arg == "--frame-report") {
            // The count is optional. "--frame-report 200" gives 200, while in "--frame-report
            // --offscreen" the dash keeps the 600 and leaves --offscreen for the next round.
            o.frameReport = 600;
            if (i + 1 < argc && argv[i + 1][0] != '-') {
                o.frameReport = std::atoi(argv[++i]);
                // atoi gives 0 for a word without a leading number, so "abc" is refused here just
                // as "0" is.
                if (o.frameReport <= 0)
                    o.errors.push_back("--frame-report needs a positive number of frames");
            }
        } else if (arg == "--frame-dump") {
            if (const char* v = next("a file")) o.frameDump = v;
        } else if (arg == "--offscreen") {
            o.offscreen = true;
        } else if (arg == "--size") {
            if (const char* v = next("WxH")) {
                // sscanf must fill both numbers, so "540" alone is refused. The limits themselves
                // are allowed: 90 to 8192 wide and 160 to 8192 high, so "80x200" fails on its
                // width.
                if (std::sscanf(v, "%dx%d", &o.width, &o.height) != 2 || o.width < 90 || o.height < 160 ||
                    o.width > 8192 || o.height > 8192) {
                    o.errors.push_back(std::string("--size ") + v + ": expected WxH, e.g. 540x960");
                }
            }
        } else if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, but main looks at help before errors, so "--help" with
            // an unknown option still prints the usage and returns 0.
            o.help = true;
        } else {
            // Bare words end up here as well, since the game takes no arguments besides options
            // and their values.
            o.errors.push_back("unknown option " + std::string(arg));
        }
    }
    return o;
}

}  // namespace pomerel

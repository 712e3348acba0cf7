#pragma once

#include <filesystem>
#include <string>

namespace pomerel {

// The game's long-lived outside services, started once before the first scene: the stored
// settings, the resources, the build settings, the social login, the server's address for the
// account sync, the store, and the remote configuration fetched from the server; then the device's
// own: the texts' language and the local reminders.  Nothing here waits for the
// network: a server that cannot be reached leaves the game playing offline on its stored values.
class GameServices {
public:
    struct Options {
        std::string serverUrl;          // overrides the build settings' server address when set
        std::filesystem::path dataDir;  // folder of the stored settings; the player's data folder when empty
        std::filesystem::path settingsFile;  // the build settings; resources/settings.json when empty
        std::string playerName;              // the name the social login asks for; the user's name when empty
        bool offline = false;                // no server at all, whatever the build settings say
        bool adsFail = false;                // every ad fails to load (--ads-fail)
        std::string storeFail = {};          // what the sandbox store is asked to fail (empty: nothing)
    };

    static void Start(const Options& options);
    // After Start: the texts in `language` (the system's when empty), read from the catalogues the
    // build compiles; the reminders, shown through the desktop's notification service.
    static void StartDevice(const std::string& language);
    // The ads: the development ad network drawing on the overlay layer, installed into AdsManager,
    // which starts its frequency clocks, preloads and polls; plus the developers' automation steps
    // "video", "interstitial PLACEMENT" and "native".  Start calls it last.
    static void StartAds(const Options& options);
    // As the game quits: the social login first (its answers must not outlive it), then the engine
    // and every singleton (ShutDownEngine), then the settings file is closed (SQLite removes its
    // -wal and -shm files).
    static void ShutDown();
    // Once a frame: delivers the answers of the outside services even while the game clock is paused.
    static void PollFrame();
};

}  // namespace pomerel

#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "foundation/Define.h"

namespace pomerel {

// How the development download shows itself: the busy indicator while the level list is on its way,
// and short timed messages ("Level List Loaded!", "Level Loaded!  7", "Fetched All Levels !!").
// Either may be empty; the messages then go nowhere.
struct LevelDownloadView {
    std::function<void(bool shown)> showBusy;
    std::function<void(const std::string& message, double seconds)> showMessage;
};

// The development download (for developers refreshing the shipped level files; no screen calls it).
// Kept apart from the level manager, in a library of its own, so that the game's model never depends
// on the network.
class LevelDownload {
public:
    // Asks the server's editor store for the level list, writes it as `levelsFolder`/list.txt with
    // levels 1 to 1000 and no gaps, then requests levels 1 to `lastLevel`, one every 0.2 s of the main
    // timeline, writing each good one as level_N.txt.  Needs an administrator's session.
    static void FetchServerLevels(const std::filesystem::path& levelsFolder, LevelDownloadView view = {},
                                  int lastLevel = Define::LEVEL_MAX);
};

}  // namespace pomerel

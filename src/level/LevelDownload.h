#pragma once

#include <functional>
#include <string>

namespace pomerel {

// How the development download shows itself: the busy indicator while the level list is on its way,
// and short timed messages ("Level List Loaded!", "Level Loaded!  7", "Fetched All Levels !!").
// Either may be empty; the messages then go nowhere.
struct LevelDownloadView {
    std::function<void(bool shown)> showBusy;
    std::function<void(const std::string& message, double seconds)> showMessage;
};

}  // namespace pomerel

#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "level/LevelModel.h"

namespace pomerel {

// How an editor call shows itself: the blocking indicator while it waits, and its short message
// ("Level List Loaded!", "Level Loaded!", "Level Saved!" or the server's own).  Either may be empty.
struct EditorCallView {
    std::function<void(bool shown)> showBusy;
    std::function<void(const std::string& message, double seconds)> showMessage;
};

// The editor's three calls to the game server, made with the administrator's session.  Answers
// arrive on the main thread; a lost network is an empty list or no level, never an error for the
// editor to stop on.
class EditorServer {
public:
    static constexpr double kTimeout = 60.0;

    // The 2001 slots with the server's goals; empty when the call failed.
    static void LoadLevelList(EditorCallView view, std::function<void(std::vector<LevelListModel>)> done);
    // The level the server holds as `level`, or nothing when it holds none or the call failed.
    static void LoadStage(int level, EditorCallView view, std::function<void(std::optional<LevelModel>)> done);
    // Saves the finished level (scores computed); `done(true)` when the server took it.  A refusal
    // shows the server's message; a failed call shows nothing.
    static void SaveStage(const LevelModel& level, EditorCallView view, std::function<void(bool saved)> done);
};

}  // namespace pomerel

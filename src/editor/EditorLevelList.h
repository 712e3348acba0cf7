#pragma once

#include <vector>

#include "level/LevelModel.h"

namespace pomerel {

// The editor's list of level slots: 1 to 2001, each with the goals the server holds for it or empty.
class EditorLevelList {
public:
    // The slots from the server's list (entries in ascending order): an entry that is missing at its
    // place gets an empty slot with that number in front of it.
    static std::vector<LevelListModel> Slots(std::vector<LevelListModel> server);
    // The item the list scrolls to for the level last edited: five before it, at least the first.
    static int ScrollItem(int lastEditLevel);
    // Whether a slot shows goals (green) or is empty (white).
    static bool IsSaved(const LevelListModel& slot) { return slot.id > 0 && !slot.missions.Empty(); }
};

}  // namespace pomerel

/*
 * Fills the gaps in the server's ascending list, so that level N sits at index N - 1, and picks
 * the scroll position.
 */
#include "editor/EditorLevelList.h"

#include <algorithm>

#include "foundation/Define.h"

namespace pomerel {

std::vector<LevelListModel> EditorLevelList::Slots(std::vector<LevelListModel> levels) {
    for (int index = 0; index < Define::EDITOR_LEVEL_MAX; ++index) {
        const auto at = static_cast<size_t>(index);
        // With levels 1 and 3, index 1 holds id 3, so an empty slot 2 goes in front.
        if (at >= levels.size() || levels[at].id != index + 1) {
            levels.insert(levels.begin() + index, LevelListModel(index + 1, false, {}));
        }
    }
    return levels;
}

// Level 12 gives 7; levels up to 6 give 1.
int EditorLevelList::ScrollItem(int lastEditLevel) { return std::max(lastEditLevel - 5, 1); }

}  // namespace pomerel

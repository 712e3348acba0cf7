#pragma once

#include <functional>
#include <vector>

#include "level/LevelModel.h"
#include "screens/meta/KelPopup.h"

namespace pomerel {

class GridList;

// The editor's level list: the 2,001 slots, green with their goal icons where the server holds a
// level and white where it holds none, five to a row, scrolled to five before the level last edited.
// A slot (EditorListCell_N) opens the editor on that level; the list is loaded again each time it is
// shown and by its refresh button.
class EditorList : public KelPopup {
public:
    EditorList();
    std::string TypeName() const override { return "EditorList"; }
    void OnBackButtonPressed() override { Close(); }

    // The editor opens on the chosen level.
    std::function<void(int level)> onLevelClicked;

    void OnClickRefresh();
    void OnLevelClicked(int level);

    static constexpr const char* kLastEditKey = "LAST_EDIT_LEVEL";

protected:
    void OnShow() override { OnClickRefresh(); }

private:
    void LoadList();

    std::vector<LevelListModel> levels_;
    GridList* scroll_ = nullptr;
};

}  // namespace pomerel

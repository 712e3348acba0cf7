#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "editor/EditorObject.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/TextField.h"
#include "engine/Toggle.h"
#include "foundation/TaskRunner.h"

namespace pomerel {

class EditorGridView;
class GridList;
struct PaletteEntry;

// The level editor: a full-screen panel over the play screen holding the level being edited
// (EditorSession's document).  The grid is painted with the palette's brushes; the fields set the
// level's number, moves and colour goals; the toggles choose the colours and each column's generated
// pieces; the buttons load, save, test-play, clear, undo and count the goals.
class LevelEditor : public Node {
public:
    LevelEditor();

    // The play screen hides the panel and plays the finished level (no play log, no record).
    std::function<void()> onTest;
    // Close: back to the level list.
    std::function<void()> onClose;

    // Loads the level `number` from the server into the editor (a new empty level when it has none).
    void LoadLevel(int number);
    // Shows `message` over the grid for `seconds`.
    void ShowMessage(const std::string& message, double seconds);
    // Draws every control from the document.
    void Refresh();

    void OnClickLoad();
    void OnClickSave();
    void OnClickTest();
    void OnClickClear();
    void OnClickUndo();
    void OnClickMissionCount();
    void OnClickBrushClear();
    void OnClickColumn(int column);  // 1..9; the open one closes

private:
    void BuildTopBar();
    void BuildGoals();
    void BuildGenerator();
    void BuildPalette();
    void Select(const PaletteEntry& entry);
    void ShowVariants(const PaletteEntry* family);
    void Paint(int x, int y);
    bool Validate();
    void SetBusy(bool busy);

    EditorGridView* grid_ = nullptr;
    TextField* level_ = nullptr;
    TextField* move_ = nullptr;
    Label* goals_ = nullptr;
    Label* countCaption_ = nullptr;
    Label* brushCaption_ = nullptr;
    Label* message_ = nullptr;
    Node* variants_ = nullptr;
    Node* columnPanel_ = nullptr;
    GridList* palette_ = nullptr;
    TextField* healthField_ = nullptr;  // a tractor's or basket's capacity while its variants show
    std::array<TextField*, 6> colourGoals_{};
    std::array<Toggle*, 6> colours_{};
    std::array<Button*, 9> columns_{};
    std::array<Toggle*, 17> columnKinds_{};
    std::optional<EditorObject> brush_;
    int openColumn_ = 0;      // 0: no column panel open
    bool skipToggle_ = false;  // the editor sets toggles itself
    TaskRunner runner_;
};

}  // namespace pomerel

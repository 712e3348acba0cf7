#pragma once

#include <array>
#include <functional>

#include "editor/EditorDocument.h"
#include "engine/Button.h"
#include "engine/Image.h"

namespace pomerel {

// The 9 x 9 grid of editable cells.  A press and a drag paint every cell they pass over once; the
// cells are buttons named EditorCell_N (N = x + 9 * y) so that automation can paint them too.
class EditorGridView : public Node {
public:
    static constexpr float kCell = 58;

    EditorGridView();

    // Called for each cell a press or drag reaches (not twice in a row for the same cell).
    std::function<void(int x, int y)> onPaint;

    // Draws the document's cells: holes dimmed, every block layer at its anchor in its footprint's
    // size, covers on top.
    void Refresh(const EditorDocument& document);

    // A press on a cell starts a stroke; the cells a drag reaches are painted once each.
    void BeginPaint(Vector2 worldPoint);
    void PaintAt(Vector2 worldPoint);

private:

    std::array<Button*, LevelModel::CellCount> cells_{};
    std::array<Image*, LevelModel::CellCount> blocks_{};
    std::array<Image*, LevelModel::CellCount> covers_{};
    int lastDragCell_ = -1;
};

}  // namespace pomerel

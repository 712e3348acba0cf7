/*
 * Shows an edited level as a 9 x 9 grid and turns presses and drags into cell coordinates. Each
 * cell button hands its pointer positions to the grid, which maps them to a cell, drops a repeat
 * of the last one and calls onPaint. The view never changes the document itself: Refresh has to be
 * called with the document for an edit to become visible.
 */
#include "editor/EditorGridView.h"

#include "editor/EditorPalette.h"

#include <cmath>

#include "engine/Input.h"

namespace pomerel {

namespace {

constexpr int kWidth = 9;

// The grid is centred on its node: cell (4, 4) lies at the origin, (0, 0) at (-232, -232) and (8,
// 8) at (232, 232), with y growing upwards as rows do.
Vector2 CellCentre(int x, int y) {
    return {(static_cast<float>(x) - 4.f) * EditorGridView::kCell, (static_cast<float>(y) - 4.f) * EditorGridView::kCell};
}

}  // namespace

// A cell of the grid: a press paints it and a drag that starts on it paints every cell it passes.
class EditorCellButton : public Button {
public:
    EditorCellButton(std::string name, EditorGridView& grid) : Button(std::move(name), "cell"), grid_(grid) {}
    bool OnPointerDown(const PointerEvent& event) override {
        Button::OnPointerDown(event);
        grid_.BeginPaint(event.position);
        return true;
    }
    bool WantsDrag() const override { return true; }
    void OnDrag(const PointerEvent& event) override { grid_.PaintAt(event.position); }

private:
    EditorGridView& grid_;
};

EditorGridView::EditorGridView() : Node("EditorGrid") {
    size = {kCell * kWidth, kCell * kWidth};
    for (int index = 0; index < LevelModel::CellCount; ++index) {
        auto* cell = Add(std::make_unique<EditorCellButton>("EditorCell_" + std::to_string(index), *this));
        cell->size = {kCell - 4, kCell - 4};
        cell->position = CellCentre(index % kWidth, index / kWidth);
        cells_[static_cast<size_t>(index)] = cell;
    }
    // Pieces and covers above every cell, so a 2 x 2 piece is not hidden by its neighbours.
    for (int index = 0; index < LevelModel::CellCount; ++index) {
        // Size and position are left to Refresh, since both depend on the footprint of the kind
        // shown; a cover always fits one cell and is placed here once.
        auto* block = Create<Image>("Block_" + std::to_string(index));
        block->preserveAspect = true;
        block->sortOrder = 1;
        auto* cover = Create<Image>("Cover_" + std::to_string(index));
        cover->size = {kCell - 6, kCell - 6};
        cover->position = CellCentre(index % kWidth, index / kWidth);
        cover->sortOrder = 2;
        blocks_[static_cast<size_t>(index)] = block;
        covers_[static_cast<size_t>(index)] = cover;
    }
}

void EditorGridView::Refresh(const EditorDocument& document) {
    const auto& level = document.Level();
    for (int index = 0; index < LevelModel::CellCount; ++index) {
        const auto& cell = level.cells[static_cast<size_t>(index)];
        auto* back = cells_[static_cast<size_t>(index)];
        back->color = cell.isHole ? Color::Bytes(30, 30, 30, 80) : Color::Bytes(255, 255, 255, 255);

        auto* block = blocks_[static_cast<size_t>(index)];
        const int anchor = document.AnchorOf(index);
        // A multi-cell piece is drawn once, by its anchor's image; its other cells hide theirs.
        // Anchor -1 marks a cell outside any piece, which draws its own block.
        const bool shown = cell.blockLayer != LevelModel::BlockLayerType::None && (anchor == -1 || anchor == index);
        block->active = shown;
        if (shown) {
            EditorObject object;
            object.blockObstacleType = cell.blockLayer;
            object.color = cell.Color();
            object.health = cell.Health();
            block->sprite = EditorPalette::SpriteOf(object);
            const auto [width, height] = EditorDocument::Footprint(cell.blockLayer);
            block->size = {kCell * static_cast<float>(width) - 6, kCell * static_cast<float>(height) - 6};
            const Vector2 centre = CellCentre(index % kWidth, index / kWidth);
            // Moves the image from the anchor's centre to the footprint's centre: a 2 x 2 piece
            // shifts by 29 right and up, a 2 x 1 piece by 29 right only, a single block not at
            // all.
            block->position = {centre.x + kCell * 0.5f * static_cast<float>(width - 1),
                               centre.y + kCell * 0.5f * static_cast<float>(height - 1)};
        }
        auto* cover = covers_[static_cast<size_t>(index)];
        cover->active = cell.coverLayer != LevelModel::CoverLayerType::None;
        if (cover->active) {
            EditorObject object;
            object.coverObstacleType = cell.coverLayer;
            object.health = cell.Health();
            cover->sprite = EditorPalette::SpriteOf(object);
        }
    }
}

void EditorGridView::PaintAt(Vector2 worldPoint) {
    const Vector2 local = WorldToLocal(worldPoint);
    // Inverse of CellCentre: 4.5 is the four cells left of the middle plus half a cell, so x =
    // -232 gives 0.5 and column 0. The floor matters just outside the grid: x = -270 gives about
    // -0.16, which becomes -1 and is refused, where a plain cast would give column 0.
    const int x = static_cast<int>(std::floor(local.x / kCell + 4.5f));
    const int y = static_cast<int>(std::floor(local.y / kCell + 4.5f));
    // Leaving the grid keeps lastDragCell_, so a drag that comes back into the same cell does not
    // paint it again.
    if (x < 0 || x >= kWidth || y < 0 || y >= kWidth) return;
    const int index = x + kWidth * y;
    // Painting toggles, so without this check every small movement inside one cell would flip it
    // again. Only the last cell is remembered: a drag over A, B and A reports three cells.
    if (index == lastDragCell_) return;
    lastDragCell_ = index;
    if (onPaint) onPaint(x, y);
}

void EditorGridView::BeginPaint(Vector2 worldPoint) {
    // Forgetting the last cell lets a new press act on the cell just painted, which is how a
    // second tap erases.
    lastDragCell_ = -1;
    PaintAt(worldPoint);
}

}  // namespace pomerel

/*
 * Builds a box of four or five toys, lays them out in two centred rows, and supplies the
 * animation, sound and effect for its hits and its break.
 */
#include "obstacles/ToyBox.h"

#include "board/BoardPresenter.h"

namespace pomerel {

namespace {
// One toy of each colour from 1 up, so four toys get 1, 2, 3, 4.
std::vector<int> ToyColors(int toys) {
    std::vector<int> colors;
    for (int c = 1; c <= toys; ++c) colors.push_back(c);
    return colors;
}
}  // namespace

ToyBox::ToyBox(int toys) : PartsBox(BlockLayerType::ToyBox, ToyColors(toys)) {}

std::unique_ptr<BlockObstacleImpl> ToyBox::Make(const LevelModel::CellModel& cell) {
    // Any health other than 5, zero included, gives four toys.
    auto box = std::make_unique<ToyBox>(cell.Health() == 5 ? 5 : 4);
    box->SetColor(cell.Color());
    return box;
}

Vector2 ToyBox::PartOffset(int index) const {
    return ToyOffset(static_cast<int>(partColors.size()), index);
}

Vector2 ToyBox::ToyOffset(int toys, int index) {
    // Two rows: three toys on top and the rest below (two each for four toys).
    const int top = toys == 5 ? 3 : 2;
    const int row = index < top ? 0 : 1;
    const int inRow = row == 0 ? top : toys - top;
    const int i = row == 0 ? index : index - top;
    const float spacing = 40.0f;
    // Centres each row on x = 0: with five toys, index 3 is first of two below, (0 - 0.5) * 40 =
    // -20, at y -22.
    return {(static_cast<float>(i) - static_cast<float>(inRow - 1) / 2) * spacing, row == 0 ? 22.0f : -22.0f};
}

void ToyBox::ShowPartGone() {
    View().Play("Toy Box", 0);
    context->Presenter().PlaySound("SEAL_ICE", 0);
}

void ToyBox::ShowBreak() {
    context->Presenter().ShowEffect("EFFECT_TOY_BOX_BOOM", position, 0, 0);
}

}  // namespace pomerel

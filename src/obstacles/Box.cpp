/*
 * One class serves both the plain and the coloured box, told apart by objectType. That type
 * decides whether a match's colour matters, whether the colour changes the picture and which death
 * effect plays. The base class does the counting and calls ShowStage while layers remain.
 */
#include "obstacles/Box.h"

#include "board/BoardPresenter.h"

namespace pomerel {

std::unique_ptr<BlockObstacleImpl> Box::Make(const LevelModel::CellModel& cell) {
    const int health = cell.Health();
    return std::make_unique<Box>(health == 2 || health == 3 ? health : 1);
}

std::string Box::ColoredProblem(const LevelModel::CellModel& cell) {
    if (cell.Color() >= 1 && cell.Color() <= 6) return {};
    return "a coloured box needs a colour from 1 to 6, not " + std::to_string(cell.Color());
}

std::unique_ptr<BlockObstacleImpl> Box::MakeColored(const LevelModel::CellModel&) {
    return std::make_unique<Box>(1, BlockLayerType::BoxColored);
}

void Box::SetColor(int colorIndex) {
    ColorIndex = colorIndex;
    // A plain box keeps the colour number but not a coloured picture, since its picture follows
    // its layers.
    if (objectType == BlockLayerType::BoxColored) View().SetSprite("obstacleColorBox", colorIndex, 0);
}

bool Box::AcceptsMatchColor(int colorIndex) const {
    // Only the coloured box minds the match colour.
    return objectType != BlockLayerType::BoxColored || colorIndex == ColorIndex;
}

void Box::ShowStage(int healthLeft) {
    // The picture entry is the number of layers left: a box of 3 hit once shows entry 2. The last
    // layer goes through the death instead.
    View().SetSprite("obstacleBox", healthLeft, 0);
    context->Presenter().ShowEffect("EFFECT_BOX_23_HIT", position, 0, 0);
    context->Presenter().PlaySound("BOX", 0);
}

std::string_view Box::DeathEffect() const {
    return objectType == BlockLayerType::BoxColored ? "EFFECT_BOX_COLORED_HIT" : "EFFECT_BOX_HIT";
}

}  // namespace pomerel

#pragma once

#include <memory>
#include <string>

#include "obstacles/BlockObstacleImpl.h"

namespace pomerel {

// A fixed box: one point a move from matches beside it, one a hit from items.  The plain box has one
// to three layers; the coloured box (type BoxColored) is hit only by matches of its own colour.
class Box : public BlockObstacleImpl {
public:
    explicit Box(int layers, BlockLayerType type = BlockLayerType::Box) : BlockObstacleImpl(type, layers) {}
    // "Health" 2 or 3 gives that many layers; any other value one.
    static std::unique_ptr<BlockObstacleImpl> Make(const LevelModel::CellModel& cell);
    // The coloured box: one layer; the board gives it the cell's colour.
    static std::unique_ptr<BlockObstacleImpl> MakeColored(const LevelModel::CellModel& cell);
    // A coloured box needs a colour of the board's six; why a level cell cannot make one, or empty.
    static std::string ColoredProblem(const LevelModel::CellModel& cell);
    std::unique_ptr<BlockObstacleImpl> Clone() const override { return std::make_unique<Box>(*this); }

    bool IsFixed() const override { return true; }
    HitType ItemHitType() const override { return HitType::Around; }
    ClearType ItemClearType() const override { return ClearType::Hit; }
    void SetColor(int colorIndex) override;
    bool TakesLevelColor() const override { return objectType == BlockLayerType::BoxColored; }

protected:
    HitLimitRule LimitRule() const override { return HitLimitRule::Strict; }
    bool AcceptsMatchColor(int colorIndex) const override;
    void ShowStage(int healthLeft) override;
    std::string_view DeathEffect() const override;
    std::string_view DeathSound() const override { return "BOX"; }
};

}  // namespace pomerel

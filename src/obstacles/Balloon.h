#pragma once

#include <memory>

#include "obstacles/BlockObstacleImpl.h"

namespace pomerel {

// A balloon that falls with the blocks and bursts on its one point.  Given a colour it becomes the
// coloured balloon (type BalloonColored): only matches of its colour, and items, reach it then.
class Balloon : public BlockObstacleImpl {
public:
    // `coloredCell`: placed by a level cell of coloured balloons, it takes the cell's colour.
    explicit Balloon(bool coloredCell = false)
        : BlockObstacleImpl(BlockLayerType::Balloon, 1), coloredCell(coloredCell) {}
    static std::unique_ptr<BlockObstacleImpl> Make(const LevelModel::CellModel&) {
        return std::make_unique<Balloon>();
    }
    static std::unique_ptr<BlockObstacleImpl> MakeColored(const LevelModel::CellModel&) {
        return std::make_unique<Balloon>(true);
    }
    std::unique_ptr<BlockObstacleImpl> Clone() const override { return std::make_unique<Balloon>(*this); }

    HitType ItemHitType() const override { return HitType::Around; }
    ClearType ItemClearType() const override { return ClearType::Hit; }
    // A colour of 1 or more turns it into the coloured balloon with that colour's picture.
    void SetColor(int colorIndex) override;
    bool TakesLevelColor() const override { return coloredCell; }

protected:
    HitLimitRule LimitRule() const override { return HitLimitRule::Unlimited; }
    bool AcceptsMatchColor(int colorIndex) const override {
        return objectType != BlockLayerType::BalloonColored || colorIndex == ColorIndex;
    }
    std::string_view DeathEffect() const override {
        return IsColored() ? "EFFECT_BALLOON_COLORED_HIT" : "EFFECT_BALLOON_HIT";
    }
    std::string_view DeathSound() const override { return "POP_CORN_DIE"; }

private:
    bool coloredCell;
};

}  // namespace pomerel

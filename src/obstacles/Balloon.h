#pragma once

#include <memory>

#include "obstacles/BlockObstacleImpl.h"

namespace pomerel {

// A balloon that falls with the blocks and bursts on its one point.  Given a colour it becomes the
// coloured balloon (type BalloonColored): only matches of its colour, and items, reach it then.
class Balloon : public BlockObstacleImpl {
public:
    Balloon() : BlockObstacleImpl(BlockLayerType::Balloon, 1) {}
    static std::unique_ptr<BlockObstacleImpl> Make(const LevelModel::CellModel&) {
        return std::make_unique<Balloon>();
    }
    std::unique_ptr<BlockObstacleImpl> Clone() const override { return std::make_unique<Balloon>(*this); }

    HitType ItemHitType() const override { return HitType::Around; }
    ClearType ItemClearType() const override { return ClearType::Hit; }
    // A colour of 1 or more turns it into the coloured balloon with that colour's picture.
    void SetColor(int colorIndex) override;
    bool TakesLevelColor() const override { return true; }

protected:
    HitLimitRule LimitRule() const override { return HitLimitRule::Unlimited; }
    bool AcceptsMatchColor(int colorIndex) const override {
        return objectType != BlockLayerType::BalloonColored || colorIndex == ColorIndex;
    }
    std::string_view DeathEffect() const override {
        return IsColored() ? "EFFECT_BALLOON_COLORED_HIT" : "EFFECT_BALLOON_HIT";
    }
    std::string_view DeathSound() const override { return "POP_CORN_DIE"; }
};

}  // namespace pomerel

#pragma once

#include <memory>

#include "obstacles/BlockObstacleImpl.h"

namespace pomerel {

// A paint pot of two hits.  The first hit splashes it with a colour (the match's, or one of the
// level's for an item); from then on only matches of that colour reach it.
class Paint : public BlockObstacleImpl {
public:
    Paint() : BlockObstacleImpl(BlockLayerType::Paint, 2) {}
    static std::unique_ptr<BlockObstacleImpl> Make(const LevelModel::CellModel&) {
        return std::make_unique<Paint>();
    }
    std::unique_ptr<BlockObstacleImpl> Clone() const override { return std::make_unique<Paint>(*this); }

    HitType ItemHitType() const override { return HitType::Around; }
    ClearType ItemClearType() const override { return ClearType::Hit; }
    void Placed() override { View().SetSprite("obstaclePaint", ColorIndex, 0); }

protected:
    void coHit(const HitArgs& hit) override;
    void coDoDie(float delay) override;
    std::string_view DeathEffect() const override { return "EFFECT_PAINT"; }
    std::string_view DeathSound() const override { return "EGG_HIT"; }
};

}  // namespace pomerel

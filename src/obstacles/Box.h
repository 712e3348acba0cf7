#pragma once

#include <memory>

#include "obstacles/BlockObstacleImpl.h"

namespace pomerel {

// A fixed box of one to three layers: one point a move from matches beside it, one a hit from items.
class Box : public BlockObstacleImpl {
public:
    explicit Box(int layers) : BlockObstacleImpl(BlockLayerType::Box, layers) {}
    // "Health" 2 or 3 gives that many layers; any other value one.
    static std::unique_ptr<BlockObstacleImpl> Make(const LevelModel::CellModel& cell);
    std::unique_ptr<BlockObstacleImpl> Clone() const override { return std::make_unique<Box>(*this); }

    bool IsFixed() const override { return true; }
    HitType ItemHitType() const override { return HitType::Around; }
    ClearType ItemClearType() const override { return ClearType::Hit; }

protected:
    HitLimitRule LimitRule() const override { return HitLimitRule::Strict; }
    void ShowStage(int healthLeft) override;
    std::string_view DeathEffect() const override { return "EFFECT_BOX_HIT"; }
    std::string_view DeathSound() const override { return "BOX"; }
};

}  // namespace pomerel

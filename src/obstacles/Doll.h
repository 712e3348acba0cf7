#pragma once

#include <memory>

#include "obstacles/BlockObstacleImpl.h"

namespace pomerel {

// The small bunny doll: it falls with the blocks, cannot be hit, and is collected for the `Doll` goal
// when it reaches the lowest cell of its column.
class Doll : public BlockObstacleImpl {
public:
    Doll() : BlockObstacleImpl(BlockLayerType::BunnyDollS, 1) {}
    static std::unique_ptr<BlockObstacleImpl> Make(const LevelModel::CellModel& cell);
    std::unique_ptr<BlockObstacleImpl> Clone() const override { return std::make_unique<Doll>(*this); }

    HitType ItemHitType() const override { return HitType::None; }
    ClearType ItemClearType() const override { return ClearType::FallDown; }
    int Score() const override { return 2500; }
    // A doll has no idle feedback.
    void AnimateNothing() override {}
    void AnimateFallDown(float delay) override { View().Play("Bunny Big", delay); }

protected:
    std::string_view DeathSound() const override { return "BROOCH"; }
};

}  // namespace pomerel

#pragma once

#include <memory>

#include "obstacles/BlockObstacleImpl.h"

namespace pomerel {

// A clover that falls with the blocks and is picked by any hit.  Its plain countdown and death live
// here; moving between cells at the end of a move is its spreading rule, added beside it.
class Clover : public BlockObstacleImpl {
public:
    // Clovers move to other free cells at the end of every move while their goal is open.
    MoveEndStep MoveEnd() const override { return MoveEndStep::Warp; }
    Clover() : BlockObstacleImpl(BlockLayerType::Clover, 1) {}
    static std::unique_ptr<BlockObstacleImpl> Make(const LevelModel::CellModel&) {
        return std::make_unique<Clover>();
    }
    std::unique_ptr<BlockObstacleImpl> Clone() const override { return std::make_unique<Clover>(*this); }

    HitType ItemHitType() const override { return HitType::Around; }
    ClearType ItemClearType() const override { return ClearType::Hit; }
    void AnimateNothing() override { View().Play("Clover Nothing", 0); }

protected:
    HitLimitRule LimitRule() const override { return HitLimitRule::Unlimited; }
    std::string_view DeathEffect() const override { return "EFFECT_CLOVER_HIT"; }
    std::string_view DeathSound() const override { return "Mission Complete"; }
};

}  // namespace pomerel

#pragma once

#include <memory>

#include "obstacles/CoverObstacleImpl.h"

namespace pomerel {

// A jail holding its block: the block joins no group and firings hit the jail instead.  A match beside
// it, or any firing reaching it, frees the block.  It counts for no goal.
class Jail : public CoverObstacleImpl {
public:
    Jail() : CoverObstacleImpl(CoverLayerType::Jail, 1) {}
    static std::unique_ptr<CoverObstacleImpl> Make(const LevelModel::CellModel&) {
        return std::make_unique<Jail>();
    }
    std::unique_ptr<CoverObstacleImpl> Clone() const override { return std::make_unique<Jail>(*this); }
    Vector2 PlacementOffset() const override { return {0, -6}; }

    HitType ItemHitType() const override { return HitType::Around; }
    int Score() const override { return 0; }

protected:
    std::string_view DeathEffect() const override { return "EFFECT_JAIL_HIT"; }
    std::string_view DeathSound() const override { return "ROPE"; }
};

}  // namespace pomerel

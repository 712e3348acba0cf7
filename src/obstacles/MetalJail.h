#pragma once

#include <memory>

#include "obstacles/CoverObstacleImpl.h"

namespace pomerel {

// A metal cage of one or two layers holding its block.  A match beside it hits it only when its colour
// is the colour of the block inside; every firing that reaches it hits it.  No per-move limit: two
// blocks of that colour beside it take both layers in one move.
class MetalJail : public CoverObstacleImpl {
public:
    explicit MetalJail(int layers) : CoverObstacleImpl(CoverLayerType::MetalJail, layers) {}
    // Two layers when the cell's "Health" is 2, else one.
    static std::unique_ptr<CoverObstacleImpl> Make(const LevelModel::CellModel& cell) {
        return std::make_unique<MetalJail>(cell.Health() == 2 ? 2 : 1);
    }
    std::unique_ptr<CoverObstacleImpl> Clone() const override { return std::make_unique<MetalJail>(*this); }

    HitType ItemHitType() const override { return HitType::Self; }
    bool ReactsToMatchBeside(const Cell& cell, int colorIndex) const override;

protected:
    void ShowStage(int healthLeft) override;
    std::string_view DeathEffect() const override { return "EFFECT_METAL_JAIL_HIT"; }
    int DeathEffectEntry() const override { return 1; }
    std::string_view DeathSound() const override { return "METAL_JAIL_2"; }
};

}  // namespace pomerel

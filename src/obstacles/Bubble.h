#pragma once

#include <memory>

#include "obstacles/CoverObstacleImpl.h"

namespace pomerel {

// A bubble over a cell: its block can still be matched, and matching or breaking the block pops it.
class Bubble : public CoverObstacleImpl {
public:
    Bubble() : CoverObstacleImpl(CoverLayerType::Bubble, 1) {}
    static std::unique_ptr<CoverObstacleImpl> Make(const LevelModel::CellModel&) {
        return std::make_unique<Bubble>();
    }
    std::unique_ptr<CoverObstacleImpl> Clone() const override { return std::make_unique<Bubble>(*this); }

    HitType ItemHitType() const override { return HitType::Self; }
    // The block under a bubble can still be matched and falls; matching or breaking it pops the bubble.
    bool HoldsBlock() const override { return false; }
    bool PopsWithBlock() const override { return true; }
    Vector2 PlacementOffset() const override { return {0, -6}; }

protected:
    void coHit(float delay, bool isItem, int colorIndex) override;
    std::string_view DeathEffect() const override { return "EFFECT_BUBBLE_HIT"; }
    std::string_view DeathSound() const override { return "BUBBLE"; }
};

}  // namespace pomerel

#pragma once

#include <memory>

#include "obstacles/CoverObstacleImpl.h"

namespace pomerel {

// A bubble over a cell: its block can still be matched, and matching or breaking the block pops it.
class Bubble : public CoverObstacleImpl {
public:
    // Bubbles made since the level started (the spawners compare it with the bubble goal).
    static int Count;

    Bubble() : CoverObstacleImpl(CoverLayerType::Bubble, 1) { ++Count; }
    static std::unique_ptr<CoverObstacleImpl> Make(const LevelModel::CellModel&) {
        return std::make_unique<Bubble>();
    }

    HitType ItemHitType() const override { return HitType::Self; }

protected:
    void coHit(float delay, bool isItem, int colorIndex) override;
    std::string_view DeathEffect() const override { return "EFFECT_BUBBLE_HIT"; }
    std::string_view DeathSound() const override { return "BUBBLE"; }
};

}  // namespace pomerel

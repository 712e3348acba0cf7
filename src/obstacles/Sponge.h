#pragma once

#include <memory>

#include "obstacles/BlockObstacleImpl.h"

namespace pomerel {

// A sponge that falls with the blocks and is squeezed out by any hit (while coloured, only matches of
// its colour count).  Its plain countdown and death live here; the bubbles it leaves when squeezed
// out are its spawning rule, which reacts in AfterHit once the sponge is dead.
class Sponge : public BlockObstacleImpl {
public:
    Sponge() : BlockObstacleImpl(BlockLayerType::Sponge, 1) {}
    static std::unique_ptr<BlockObstacleImpl> Make(const LevelModel::CellModel&) {
        return std::make_unique<Sponge>();
    }
    std::unique_ptr<BlockObstacleImpl> Clone() const override { return std::make_unique<Sponge>(*this); }

    HitType ItemHitType() const override { return HitType::Around; }
    ClearType ItemClearType() const override { return ClearType::Hit; }
    // Squeezed out, it covers its cell and every neighbour that takes one with a bubble.
    void AfterHit(Cell& cell, float delay) override;

protected:
    HitLimitRule LimitRule() const override { return HitLimitRule::Unlimited; }
    // The colour gate: a coloured sponge takes matches of its colour only.
    bool AcceptsMatchColor(int colorIndex) const override { return !IsColored() || colorIndex == ColorIndex; }
    void coDoDie(float delay) override;

private:
    bool bubblesLeft = false;  // its bubbles are out (a dead sponge is asked again by later hits)
};

}  // namespace pomerel

#pragma once

#include <memory>

#include "obstacles/CoverObstacleImpl.h"

namespace pomerel {

// A vine of one or two layers grown over a cell, holding its block.  A match beside it hits it while
// there is a block under it; every firing that reaches it hits it.  Any hit, even on a vine already
// cut, stops the vines growing at the end of that move.
class Vine : public CoverObstacleImpl {
public:
    explicit Vine(int layers) : CoverObstacleImpl(CoverLayerType::Vine, layers) {}
    // Two layers when the cell's "Health" is 2, else one.
    static std::unique_ptr<CoverObstacleImpl> Make(const LevelModel::CellModel& cell) {
        return std::make_unique<Vine>(cell.Health() == 2 ? 2 : 1);
    }
    std::unique_ptr<CoverObstacleImpl> Clone() const override { return std::make_unique<Vine>(*this); }

    HitType ItemHitType() const override { return HitType::Around; }
    bool ReactsToMatchBeside(const Cell& cell, int colorIndex) const override;
    // Shown when a vine grows onto a new cell.
    void AnimateAppear() { View().Play("Appear", 0); }

    // At the end of a move in which no vine was hit, one vine grows over a neighbouring plain block.
    MoveEndStep MoveEnd() const override { return MoveEndStep::SpreadCover; }
    Cell* SpreadTarget() override;
    void SpreadTo(Cell& target, float delay) override;

protected:
    void coHit(float delay, bool isItem, int colorIndex) override;
    void ShowStage(int healthLeft) override;
    std::string_view DeathEffect() const override { return "EFFECT_VINE_HIT"; }
    std::string_view DeathSound() const override { return "VINE"; }
};

}  // namespace pomerel

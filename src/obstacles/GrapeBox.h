#pragma once

#include <memory>

#include "obstacles/PartsBox.h"

namespace pomerel {

// A crate of four grapes of colours 1, 3, 5 and 6 (so matches of 2 and 4 pass it by).
class GrapeBox : public PartsBox {
public:
    GrapeBox() : PartsBox(BlockLayerType::GrapeBox, {1, 3, 5, 6}) {}
    // "Color" makes it solid.
    static std::unique_ptr<BlockObstacleImpl> Make(const LevelModel::CellModel& cell) {
        auto box = std::make_unique<GrapeBox>();
        box->SetColor(cell.Color());
        return box;
    }
    std::unique_ptr<BlockObstacleImpl> Clone() const override { return std::make_unique<GrapeBox>(*this); }

    // Where grape `index` hangs, from the middle of the crate: a two-by-two bunch.
    static Vector2 GrapeOffset(int index) { return {index % 2 ? 12.0f : -12.0f, index < 2 ? 12.0f : -12.0f}; }

protected:
    // A two-by-two bunch.
    Vector2 PartOffset(int index) const override { return GrapeOffset(index); }
    std::string_view LookSprite() const override { return "obstacleGraph"; }
    std::string_view PartEffect() const override { return "EFFECT_GRAPE_BOX_HIT"; }
    void ShowPartGone() override;
    void ShowBreak() override;
};

}  // namespace pomerel

#pragma once

#include <memory>

#include "obstacles/BlockObstacleImpl.h"

namespace pomerel {

// A chameleon that wears one of the level's colours and takes the next one after every move; only
// matches of the colour it wears (and items) catch it.
class ColorChanger : public BlockObstacleImpl {
public:
    ColorChanger() : BlockObstacleImpl(BlockLayerType::ColorChanger, 1) {}
    static std::unique_ptr<BlockObstacleImpl> Make(const LevelModel::CellModel&) {
        return std::make_unique<ColorChanger>();
    }
    std::unique_ptr<BlockObstacleImpl> Clone() const override {
        return std::make_unique<ColorChanger>(*this);
    }

    HitType ItemHitType() const override { return HitType::Around; }
    ClearType ItemClearType() const override { return ClearType::Hit; }
    void SetColor(int colorIndex) override;
    // It starts in the level's first usable colour, quietly: the level is only being laid out.
    void Placed() override;
    // The next usable colour after its own, wrapping to the first.
    void EndOfMove() override;

protected:
    HitLimitRule LimitRule() const override { return HitLimitRule::Unlimited; }
    bool AcceptsMatchColor(int colorIndex) const override { return colorIndex == ColorIndex; }
    std::string_view DeathEffect() const override { return "EFFECT_CHAMELEON_HIT"; }
    std::string_view DeathSound() const override { return "MUD_BOTTLE"; }
};

}  // namespace pomerel

#pragma once

#include <memory>

#include "obstacles/BlockObstacleImpl.h"

namespace pomerel {

// A fixed crate in a metal case that only items reach: the first item hit breaks the case off and
// leaves the crate, the second breaks the crate.
class MetalBox : public BlockObstacleImpl {
public:
    MetalBox() : BlockObstacleImpl(BlockLayerType::BoxMetal, 2) {}
    static std::unique_ptr<BlockObstacleImpl> Make(const LevelModel::CellModel&) {
        return std::make_unique<MetalBox>();
    }
    std::unique_ptr<BlockObstacleImpl> Clone() const override { return std::make_unique<MetalBox>(*this); }

    bool IsFixed() const override { return true; }
    HitType ItemHitType() const override { return HitType::ItemOnly; }
    ClearType ItemClearType() const override { return ClearType::Hit; }

protected:
    HitLimitRule LimitRule() const override { return HitLimitRule::Strict; }
    bool ItemsOnly() const override { return true; }
    void ShowStage(int healthLeft) override;
    std::string_view DeathEffect() const override { return "EFFECT_BOX_METAL_HIT"; }
    std::string_view DeathSound() const override { return "BOX_METAL"; }
};

}  // namespace pomerel

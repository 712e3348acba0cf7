#pragma once

#include <memory>

#include "obstacles/BlockObstacleImpl.h"

namespace pomerel {

// A broccoli in a crate: fixed while the crate stands; the first hit breaks the crate and the broccoli
// then falls with the blocks until the second hit clears it.
class BrocoliBox : public BlockObstacleImpl {
public:
    BrocoliBox() : BlockObstacleImpl(BlockLayerType::Brocoli, 2) {}
    static std::unique_ptr<BlockObstacleImpl> Make(const LevelModel::CellModel&) {
        return std::make_unique<BrocoliBox>();
    }
    std::unique_ptr<BlockObstacleImpl> Clone() const override { return std::make_unique<BrocoliBox>(*this); }

    bool IsFixed() const override { return health == 2; }
    HitType ItemHitType() const override { return HitType::Around; }
    ClearType ItemClearType() const override { return ClearType::Hit; }

protected:
    HitLimitRule LimitRule() const override { return HitLimitRule::ItemReset; }
    void ShowStage(int healthLeft) override;
    std::string_view DeathEffect() const override { return "EFFECT_BROCOLI_HIT"; }
    int DeathEffectEntry() const override { return 2; }
    std::string_view DeathSound() const override { return "BROCOLI"; }
};

}  // namespace pomerel

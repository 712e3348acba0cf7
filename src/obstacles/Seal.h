#pragma once

#include <memory>

#include "obstacles/BlockObstacleImpl.h"

namespace pomerel {

// A seal frozen in ice that falls with the blocks: each hit breaks some ice, the fourth frees it.
class Seal : public BlockObstacleImpl {
public:
    Seal() : BlockObstacleImpl(BlockLayerType::Seal, 4) {}
    static std::unique_ptr<BlockObstacleImpl> Make(const LevelModel::CellModel&) {
        return std::make_unique<Seal>();
    }
    std::unique_ptr<BlockObstacleImpl> Clone() const override { return std::make_unique<Seal>(*this); }

    HitType ItemHitType() const override { return HitType::Around; }
    ClearType ItemClearType() const override { return ClearType::Hit; }

protected:
    HitLimitRule LimitRule() const override { return HitLimitRule::ItemReset; }
    void coDoDie(float delay) override;
    void ShowStage(int healthLeft) override;
    std::string_view DeathEffect() const override { return "EFFECT_SEAL_HIT_2"; }
    std::string_view DeathSound() const override { return "CROWN"; }
};

}  // namespace pomerel

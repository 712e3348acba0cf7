#pragma once

#include <memory>

#include "obstacles/BlockObstacleImpl.h"

namespace pomerel {

// A fixed bush with a rabbit inside: each hit shakes it, and the rabbit runs off when it is cleared.
class RabbitBush : public BlockObstacleImpl {
public:
    RabbitBush() : BlockObstacleImpl(BlockLayerType::Bush, 2) {}
    static std::unique_ptr<BlockObstacleImpl> Make(const LevelModel::CellModel&) {
        return std::make_unique<RabbitBush>();
    }
    std::unique_ptr<BlockObstacleImpl> Clone() const override { return std::make_unique<RabbitBush>(*this); }

    bool IsFixed() const override { return true; }
    HitType ItemHitType() const override { return HitType::Around; }
    ClearType ItemClearType() const override { return ClearType::Hit; }

protected:
    HitLimitRule LimitRule() const override { return HitLimitRule::ItemReset; }
    void ShowStage(int healthLeft) override;
    void coDoDie(float delay) override;
    std::string_view DeathEffect() const override { return "EFFECT_BUSH_HIT_2"; }
    std::string_view DeathSound() const override { return "BUSH_HIT"; }
};

}  // namespace pomerel

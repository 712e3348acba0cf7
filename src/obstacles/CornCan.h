#pragma once

#include <memory>

#include "obstacles/BlockObstacleImpl.h"

namespace pomerel {

// A can of corn that falls with the blocks and opens only to items: two item hits, any number a move.
class CornCan : public BlockObstacleImpl {
public:
    CornCan() : BlockObstacleImpl(BlockLayerType::CornCan, 2) {}
    static std::unique_ptr<BlockObstacleImpl> Make(const LevelModel::CellModel&) {
        return std::make_unique<CornCan>();
    }
    std::unique_ptr<BlockObstacleImpl> Clone() const override { return std::make_unique<CornCan>(*this); }

    HitType ItemHitType() const override { return HitType::ItemOnly; }
    ClearType ItemClearType() const override { return ClearType::Hit; }

protected:
    HitLimitRule LimitRule() const override { return HitLimitRule::Unlimited; }
    bool ItemsOnly() const override { return true; }
    void ShowStage(int healthLeft) override;
    std::string_view DeathEffect() const override { return "EFFECT_CORN_CAN_HIT"; }
    int DeathEffectEntry() const override { return 2; }
    std::string_view DeathSound() const override { return "GRAPE_BOX_2"; }
};

}  // namespace pomerel

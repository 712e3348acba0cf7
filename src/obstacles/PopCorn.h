#pragma once

#include <memory>

#include "obstacles/BlockObstacleImpl.h"

namespace pomerel {

// A corn kernel that falls with the blocks: it pops open on the first hit and is cleared on the second.
class PopCorn : public BlockObstacleImpl {
public:
    PopCorn() : BlockObstacleImpl(BlockLayerType::PopCorn, 2) {}
    static std::unique_ptr<BlockObstacleImpl> Make(const LevelModel::CellModel&) {
        return std::make_unique<PopCorn>();
    }
    std::unique_ptr<BlockObstacleImpl> Clone() const override { return std::make_unique<PopCorn>(*this); }

    HitType ItemHitType() const override { return HitType::Around; }
    ClearType ItemClearType() const override { return ClearType::Hit; }

protected:
    HitLimitRule LimitRule() const override { return HitLimitRule::ItemReset; }
    void ShowStage(int healthLeft) override;
    std::string_view DeathEffect() const override { return "EFFECT_POP_CORN_HIT_2"; }
    std::string_view DeathSound() const override { return "CLOVER_DIE"; }
};

}  // namespace pomerel

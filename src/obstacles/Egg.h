#pragma once

#include <memory>

#include "obstacles/BlockObstacleImpl.h"

namespace pomerel {

// A chick's egg that falls with the blocks: it cracks on each hit and the chick hatches on the third.
class Egg : public BlockObstacleImpl {
public:
    Egg() : BlockObstacleImpl(BlockLayerType::ChickEgg, 3) {}
    static std::unique_ptr<BlockObstacleImpl> Make(const LevelModel::CellModel&) {
        return std::make_unique<Egg>();
    }
    std::unique_ptr<BlockObstacleImpl> Clone() const override { return std::make_unique<Egg>(*this); }

    HitType ItemHitType() const override { return HitType::Around; }
    ClearType ItemClearType() const override { return ClearType::Hit; }

protected:
    HitLimitRule LimitRule() const override { return HitLimitRule::ItemReset; }
    void ShowStage(int healthLeft) override;
    void coDoDie(float delay) override;
    std::string_view DeathSound() const override { return "GOLD_STONE_1"; }
};

}  // namespace pomerel

#pragma once

#include <memory>

#include "obstacles/BlockObstacleImpl.h"

namespace pomerel {

// A pistachio in its shell: only items crack the shell; once cracked (health 1) a match beside it
// takes the nut too.
class Pistachio : public BlockObstacleImpl {
public:
    Pistachio() : BlockObstacleImpl(BlockLayerType::Pistachio, 2) {}
    static std::unique_ptr<BlockObstacleImpl> Make(const LevelModel::CellModel&) {
        return std::make_unique<Pistachio>();
    }
    std::unique_ptr<BlockObstacleImpl> Clone() const override { return std::make_unique<Pistachio>(*this); }

    HitType ItemHitType() const override { return health >= 2 ? HitType::ItemOnly : HitType::Around; }
    ClearType ItemClearType() const override { return ClearType::Hit; }
    void Placed() override { View().SetSprite("obstaclePistachio", health >= 2 ? 2 : 1, 0); }

protected:
    HitLimitRule LimitRule() const override { return HitLimitRule::Unlimited; }
    bool ItemsOnly() const override { return health >= 2; }
    void ShowStage(int healthLeft) override;
    std::string_view DeathSound() const override { return "DOLL"; }
};

}  // namespace pomerel

#pragma once

#include <memory>

#include "obstacles/BlockObstacleImpl.h"

namespace pomerel {

// A gold stone of two hits.  Whole, it is fixed and a match beside it cracks it once a move; cracked
// (health 1), it falls with the blocks and only items break it.
class GoldStone : public BlockObstacleImpl {
public:
    GoldStone() : BlockObstacleImpl(BlockLayerType::GoldStone, 2) {}
    static std::unique_ptr<BlockObstacleImpl> Make(const LevelModel::CellModel&) {
        return std::make_unique<GoldStone>();
    }
    std::unique_ptr<BlockObstacleImpl> Clone() const override { return std::make_unique<GoldStone>(*this); }

    bool IsFixed() const override { return health >= 2; }
    HitType ItemHitType() const override { return HitType::Around; }
    ClearType ItemClearType() const override { return ClearType::Hit; }
    // A cracked stone ignores matches.
    bool ReactsToMatchBeside(int /*colorIndex*/) const override { return health >= 2; }
    void Placed() override { View().SetSprite("obstacleGoldStone", health >= 2 ? 2 : 1, 0); }

protected:
    void coHit(const HitArgs& hit) override;
    void ShowStage(int healthLeft) override;
    void coDoDie(float delay) override;
    std::string_view DeathSound() const override { return "BROOCH"; }
};

}  // namespace pomerel

#pragma once

#include <memory>

#include "obstacles/BlockObstacleImpl.h"

namespace pomerel {

// A small tree that falls with the blocks; matches beside it do nothing, only items cut it down.
class Tree : public BlockObstacleImpl {
public:
    Tree() : BlockObstacleImpl(BlockLayerType::Tree, 1) {}
    static std::unique_ptr<BlockObstacleImpl> Make(const LevelModel::CellModel&) {
        return std::make_unique<Tree>();
    }
    std::unique_ptr<BlockObstacleImpl> Clone() const override { return std::make_unique<Tree>(*this); }

    HitType ItemHitType() const override { return HitType::ItemOnly; }
    ClearType ItemClearType() const override { return ClearType::Hit; }

protected:
    HitLimitRule LimitRule() const override { return HitLimitRule::Unlimited; }
    bool ItemsOnly() const override { return true; }
    std::string_view DeathEffect() const override { return "EFFECT_TREE_HIT"; }
    std::string_view DeathSound() const override { return "MOLE"; }
};

}  // namespace pomerel

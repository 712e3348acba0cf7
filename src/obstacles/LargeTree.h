#pragma once

#include <memory>

#include "obstacles/BlockObstacleImpl.h"

namespace pomerel {

// A large tree over 2 x 2 cells with two monkeys in it: only items shake it, once a move; the first
// two hits send a monkey away, the third fells the tree.
class LargeTree : public BlockObstacleImpl {
public:
    LargeTree() : BlockObstacleImpl(BlockLayerType::TreeL, 3) {}
    static std::unique_ptr<BlockObstacleImpl> Make(const LevelModel::CellModel&) {
        return std::make_unique<LargeTree>();
    }
    std::unique_ptr<BlockObstacleImpl> Clone() const override { return std::make_unique<LargeTree>(*this); }

    Vector2Int Size() const override { return {2, 2}; }
    bool IsFixed() const override { return true; }
    HitType ItemHitType() const override { return HitType::ItemOnly; }
    ClearType ItemClearType() const override { return ClearType::Hit; }
    int Score() const override { return 5000; }
    void Placed() override { View().SetSprite("obstacleTreeL", health, 0); }

    // Where the two monkeys sit, from the middle of the tree: the first in the top left, the second
    // in the top right.
    static constexpr Vector2 kMonkey1{-30, 26};
    static constexpr Vector2 kMonkey2{30, 18};

protected:
    HitLimitRule LimitRule() const override { return HitLimitRule::Strict; }
    bool ItemsOnly() const override { return true; }
    void ShowStage(int healthLeft) override;
    std::string_view DeathEffect() const override { return "EFFECT_TREE_L_HIT_3"; }
    std::string_view DeathSound() const override { return "TREE"; }
};

}  // namespace pomerel

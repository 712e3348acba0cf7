#pragma once

#include <memory>
#include <vector>

#include "obstacles/BlockObstacleImpl.h"

namespace pomerel {

// A carrot patch over 2 x 2 cells with nine carrots, one point each: matches beside it pull up to two
// carrots a move, every item two (the hammer one).  Each carrot counts for the goal as it is pulled;
// the empty patch crumbles without counting.
class CarrotFarm : public BlockObstacleImpl {
public:
    static constexpr int kCarrots = 9;

    CarrotFarm();
    static std::unique_ptr<BlockObstacleImpl> Make(const LevelModel::CellModel&) {
        return std::make_unique<CarrotFarm>();
    }
    std::unique_ptr<BlockObstacleImpl> Clone() const override { return std::make_unique<CarrotFarm>(*this); }

    Vector2Int Size() const override { return {2, 2}; }
    bool IsFixed() const override { return true; }
    HitType ItemHitType() const override { return HitType::Around; }
    ClearType ItemClearType() const override { return ClearType::Hit; }
    int NormalHitLimit() const override { return 2; }
    int PowerHitDamage() const override { return 2; }
    int Score() const override { return 250; }
    void Placed() override { View().SetSprite("obstacleCarrotFarm", ShownMask(), 0); }
    std::vector<std::pair<std::string, int>> State() const override {
        return {{"carrots", static_cast<int>(carrots.size())}};
    }

    // Where carrot i (0 to 8, three rows of three from the top left) grows, from the middle of the patch.
    static Vector2 CarrotOffset(int index);

    // Carrots not yet pulled.
    std::vector<int> carrots;
    // Carrots still drawn (a carrot is hidden after its hit's delay).
    std::vector<bool> shown;

protected:
    void coHit(const HitArgs& hit) override;
    void coDoDie(float delay) override;

private:
    // The picture entry: the carrots still drawn as bits (carrot i is bit i), so the farm shows
    // which carrot was pulled.
    int ShownMask() const;
};

}  // namespace pomerel

#pragma once

#include <memory>
#include <string>

#include "obstacles/BlockObstacleImpl.h"

namespace pomerel {

// A basket over 2 x 2 cells to be filled with blocks of its colour: its counter (the level's
// "Health") falls by one for each match beside it, up to two a move, and by two for an item (one for
// the hammer).  Empty, it counts for its goal.
class BlockBasket : public BlockObstacleImpl {
public:
    explicit BlockBasket(int count)
        : BlockObstacleImpl(BlockLayerType::BlockBasket, count), healthRealtime(count) {}
    // "Health" is the counter (at least 1); "Color" its colour.
    static std::unique_ptr<BlockObstacleImpl> Make(const LevelModel::CellModel& cell);
    // A basket's counter is the level's "Health"; why a cell cannot make one, or empty.
    static std::string Problem(const LevelModel::CellModel& cell) {
        if (cell.Health() >= 1) return {};
        return "a basket needs a counter of 1 or more, not " + std::to_string(cell.Health());
    }
    std::unique_ptr<BlockObstacleImpl> Clone() const override { return std::make_unique<BlockBasket>(*this); }

    Vector2Int Size() const override { return {2, 2}; }
    bool IsFixed() const override { return true; }
    HitType ItemHitType() const override { return HitType::Around; }
    ClearType ItemClearType() const override { return ClearType::Hit; }
    int NormalHitLimit() const override { return 2; }
    int PowerHitDamage() const override { return 2; }
    int Score() const override { return 2500; }
    void Placed() override {
        View().SetSprite("obstacleBlockBasket", ColorIndex, 0);
        View().ShowCounter(healthRealtime, 0);
    }
    std::vector<std::pair<std::string, int>> State() const override { return {{"counter", healthRealtime}}; }

    // The number the counter shows: it follows `health` as the hits are shown.
    int healthRealtime;

protected:
    void coHit(const HitArgs& hit) override;
    std::string_view DeathEffect() const override { return "EFFECT_BLOCK_BASKET_BOOM"; }
    std::string_view DeathSound() const override { return "BLOCK_BASKET_DIE"; }
};

}  // namespace pomerel

#pragma once

#include <memory>

#include "obstacles/BlockObstacleImpl.h"

namespace pomerel {

// A gift box that falls with the blocks.  It counts for no goal and scores nothing; opened on its third
// hit, it leaves a power item on its cell: a row rocket, a column rocket or a bomb, by even chance.
class GiftBox : public BlockObstacleImpl {
public:
    GiftBox() : BlockObstacleImpl(BlockLayerType::GiftBox, 3) {}
    static std::unique_ptr<BlockObstacleImpl> Make(const LevelModel::CellModel&) {
        return std::make_unique<GiftBox>();
    }
    std::unique_ptr<BlockObstacleImpl> Clone() const override { return std::make_unique<GiftBox>(*this); }

    HitType ItemHitType() const override { return HitType::Around; }
    ClearType ItemClearType() const override { return ClearType::Hit; }
    int Score() const override { return 0; }
    MissionType Mission() const override { return MissionType::None; }
    // Once opened, the gift: the item appears on the cell after the hit's delay.
    void AfterHit(Cell& cell, float delay) override;

protected:
    HitLimitRule LimitRule() const override { return HitLimitRule::ItemReset; }
    void coDoDie(float delay) override;
    void ShowStage(int healthLeft) override;
    std::string_view DeathEffect() const override { return "EFFECT_GIFT_BOX_2"; }
    std::string_view DeathSound() const override { return "GIFT_BOX"; }

private:
    bool gave = false;
};

}  // namespace pomerel

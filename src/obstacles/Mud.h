#pragma once

#include <memory>

#include "obstacles/BlockObstacleImpl.h"

namespace pomerel {

// A mud bottle (two hits, falls, worth nothing) and the mud it spills (one hit, fixed, worth 500) are
// one class: the first hit on a bottle turns it into mud.  Clearing a mud marks the move
// (MarkThisMove(Mud)) and holds the end-of-move spreading of mud for that move.
class Mud : public BlockObstacleImpl {
public:
    explicit Mud(BlockLayerType type) : BlockObstacleImpl(type, type == BlockLayerType::MudBottle ? 2 : 1) {}
    static std::unique_ptr<BlockObstacleImpl> MakeMud(const LevelModel::CellModel&) {
        return std::make_unique<Mud>(BlockLayerType::Mud);
    }
    static std::unique_ptr<BlockObstacleImpl> MakeBottle(const LevelModel::CellModel&) {
        return std::make_unique<Mud>(BlockLayerType::MudBottle);
    }
    std::unique_ptr<BlockObstacleImpl> Clone() const override { return std::make_unique<Mud>(*this); }

    // Whether a hit cleared a mud (or a bottle) in the current move on that board.
    static bool DidHit(const PieceContext& board) { return board.MarkedThisMove(BlockLayerType::Mud); }

    bool IsFixed() const override { return objectType == BlockLayerType::Mud; }
    HitType ItemHitType() const override { return HitType::Around; }
    ClearType ItemClearType() const override { return ClearType::Hit; }
    int Score() const override { return objectType == BlockLayerType::Mud ? 500 : 0; }
    void Placed() override { ShowLook(); }
    // A mud (not a bottle) grows onto a free neighbour at the end of a move in which no mud was
    // destroyed, unless a cover holds it.
    MoveEndStep MoveEnd() const override {
        return objectType == BlockLayerType::Mud ? MoveEndStep::SpreadBlock : MoveEndStep::None;
    }
    Cell* SpreadTarget() override;
    void SpreadTo(Cell& target, float delay) override;

protected:
    HitLimitRule LimitRule() const override { return HitLimitRule::ItemReset; }
    void coHit(const HitArgs& hit) override;
    void ShowStage(int healthLeft) override;
    std::string_view DeathEffect() const override { return "EFFECT_MUD_HIT"; }
    std::string_view DeathSound() const override { return "MUD"; }

private:
    void ShowLook() {
        View().SetSprite(objectType == BlockLayerType::Mud ? "obstacleMud" : "obstacleMudBottle", 1, 0);
    }
};

}  // namespace pomerel

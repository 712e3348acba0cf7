#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "obstacles/BlockObstacleImpl.h"

namespace pomerel {

// The jumping rabbit: it falls with the blocks, cannot be hit, and is collected for the `RabbitJump`
// goal when it reaches the lowest cell of its column.  At the end of a move it may climb one row
// (it remembers whether it fell during the move: a rabbit that fell does not climb).
class RabbitJump : public BlockObstacleImpl {
public:
    RabbitJump() : BlockObstacleImpl(BlockLayerType::RabbitJump, 1) {}
    static std::unique_ptr<BlockObstacleImpl> Make(const LevelModel::CellModel& cell);
    std::unique_ptr<BlockObstacleImpl> Clone() const override { return std::make_unique<RabbitJump>(*this); }

    HitType ItemHitType() const override { return HitType::None; }
    ClearType ItemClearType() const override { return ClearType::FallDown; }
    int Score() const override { return 2500; }
    void AnimateFallDown(float delay) override { View().Play("Rabbit Jump Down", delay); }
    void FellDown() override { DidFalldown = true; }
    // The climb of one row, shown after `delay`.
    void AnimateJump(float delay);
    // It climbs at the end of a move in which it did not fall.
    bool IsClimber() const override { return true; }
    bool MayClimb() const override { return !DidFalldown; }
    void Climb(float delay) override { AnimateJump(delay); }
    void ClimbDone() override { DidFalldown = false; }
    std::vector<std::pair<std::string, int>> State() const override {
        return {{"fell", DidFalldown ? 1 : 0}};
    }

    // Set when a falldown moved it down during this move; cleared after the end-of-move climb.
    bool DidFalldown = false;

protected:
    std::string_view DeathSound() const override { return "DOLL"; }
};

}  // namespace pomerel

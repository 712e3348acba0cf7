#pragma once

#include <memory>

#include "obstacles/Maker.h"

namespace pomerel {

// A fixed egg rabbit that never leaves the board: every hit that lands counts one egg for the egg
// goal; once that goal is complete every egg rabbit sleeps.
class EggRabbit : public Maker {
public:
    EggRabbit() : Maker(BlockLayerType::EggRabbit, 1) {}
    static std::unique_ptr<BlockObstacleImpl> Make(const LevelModel::CellModel&) {
        return std::make_unique<EggRabbit>();
    }
    std::unique_ptr<BlockObstacleImpl> Clone() const override { return std::make_unique<EggRabbit>(*this); }

    bool IsFixed() const override { return true; }
    MissionType SleepsWhenComplete() const override { return MissionType::Egg; }
    // A sleeping egg rabbit still shakes when tapped.
    void AnimateNothing() override { View().Play("Nothing", 0); }

protected:
    void Landed(float delay) override { DecreaseGoal(FixedPosition(), MissionType::Egg, delay, true); }
    void ShowHit() override;
    void ShowSleep(float delay) override { View().Play("EggEnd", delay); }
};

}  // namespace pomerel

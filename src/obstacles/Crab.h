#pragma once

#include <memory>

#include "obstacles/Maker.h"

namespace pomerel {

// A fixed crab that never leaves the board: every hit sends a bubble onto a random cell, until as many
// bubbles have been made since the level started as the level's bubble goal asks for; then every crab
// sleeps.
class Crab : public Maker {
public:
    Crab() : Maker(BlockLayerType::Crab, 1) {}
    static std::unique_ptr<BlockObstacleImpl> Make(const LevelModel::CellModel&) {
        return std::make_unique<Crab>();
    }
    std::unique_ptr<BlockObstacleImpl> Clone() const override { return std::make_unique<Crab>(*this); }

    bool IsFixed() const override { return true; }
    int Score() const override { return 0; }
    MissionType Makes() const override { return MissionType::Bubble; }
    void AfterHit(Cell& cell, float delay) override;

protected:
    void ShowHit() override;
    void ShowSleep(float delay) override { View().Play("Crab End", delay + 1.0); }
};

}  // namespace pomerel

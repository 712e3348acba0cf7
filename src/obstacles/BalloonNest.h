#pragma once

#include <memory>

#include "obstacles/Maker.h"

namespace pomerel {

// A balloon nest that never leaves the board (it falls with the blocks): every hit sends a plain
// balloon onto a random free cell, until as many balloons have been made since the level started as
// the level's balloon goal asks for; then every nest sleeps.
class BalloonNest : public Maker {
public:
    BalloonNest() : Maker(BlockLayerType::BalloonNest, 1) {}
    static std::unique_ptr<BlockObstacleImpl> Make(const LevelModel::CellModel&) {
        return std::make_unique<BalloonNest>();
    }
    std::unique_ptr<BlockObstacleImpl> Clone() const override { return std::make_unique<BalloonNest>(*this); }

    int Score() const override { return 0; }
    MissionType Makes() const override { return MissionType::Balloon; }
    void AfterHit(Cell& cell, float delay) override;

protected:
    void ShowHit() override;
    // The sleeping nest's picture fades in over the awake one.
    void ShowSleep(float delay) override { View().SetSprite("obstacleBalloonNestSleep", 1, delay + 0.5); }
    std::unique_ptr<BlockObstacleImpl> MadePiece() const override;
};

}  // namespace pomerel

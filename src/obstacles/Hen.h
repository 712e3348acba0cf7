#pragma once

#include <memory>

#include "obstacles/Maker.h"

namespace pomerel {

// A fixed hen of 2 x 2 cells that never leaves the board: a hit that lands lays a chick egg on a
// random free cell, until as many eggs have been made since the level started as the level's chick
// goal asks for; then every hen sleeps.  A refused hit lays nothing.
class Hen : public Maker {
public:
    Hen() : Maker(BlockLayerType::Hen, 1) {}
    static std::unique_ptr<BlockObstacleImpl> Make(const LevelModel::CellModel&) {
        return std::make_unique<Hen>();
    }
    std::unique_ptr<BlockObstacleImpl> Clone() const override { return std::make_unique<Hen>(*this); }

    Vector2Int Size() const override { return {2, 2}; }
    bool IsFixed() const override { return true; }
    int Score() const override { return 0; }
    MissionType Makes() const override { return MissionType::Chick; }
    // The hen has no idle feedback.
    void AnimateNothing() override {}
    void AfterHit(Cell& cell, float delay) override;

protected:
    void ShowHit() override;
    void ShowSleep(float delay) override { View().Play("Hen End", delay + 0.8); }
    std::unique_ptr<BlockObstacleImpl> MadePiece() const override;
};

}  // namespace pomerel

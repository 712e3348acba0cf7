#pragma once

#include <memory>

#include "obstacles/OpenHitObstacle.h"

namespace pomerel {

// A mole that comes up one move and goes down the next; it can be caught only while it is up.  It
// starts up, so the player sees it at once.
class Mole : public OpenHitObstacle {
public:
    Mole() : OpenHitObstacle(BlockLayerType::Mole, 1) { isOpened = true; }
    static std::unique_ptr<BlockObstacleImpl> Make(const LevelModel::CellModel&) {
        return std::make_unique<Mole>();
    }
    std::unique_ptr<BlockObstacleImpl> Clone() const override { return std::make_unique<Mole>(*this); }

    void SetOpen(bool isOpen) override;
    // Up and down every move, hit or not.
    void EndOfMove() override { SetOpen(!isOpened); }

protected:
    bool OpensOnHit() const override { return false; }
    std::string_view LookSprite() const override { return "obstacleMole"; }
    std::string_view DeathEffect() const override { return "EFFECT_MOLE_HIT"; }
    std::string_view DeathSound() const override { return "GOLD_CARROT"; }
};

}  // namespace pomerel

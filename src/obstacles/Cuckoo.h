#pragma once

#include <memory>

#include "obstacles/OpenHitObstacle.h"

namespace pomerel {

// A cuckoo clock fixed to its cell: a hit opens its door, the next ones catch the bird; a move
// without a hit closes the door.
class Cuckoo : public OpenHitObstacle {
public:
    Cuckoo() : OpenHitObstacle(BlockLayerType::Cuckoo, 1) {}
    static std::unique_ptr<BlockObstacleImpl> Make(const LevelModel::CellModel&) {
        return std::make_unique<Cuckoo>();
    }
    std::unique_ptr<BlockObstacleImpl> Clone() const override { return std::make_unique<Cuckoo>(*this); }

    bool IsFixed() const override { return true; }
    void Close() override;

protected:
    bool OpensOnHit() const override { return true; }
    std::string_view LookSprite() const override { return "obstacleCuckoo"; }
    void ShowOpen() override;
    std::string_view DeathEffect() const override { return "EFFECT_CUCKOO_HIT"; }
    std::string_view DeathSound() const override { return "CUCKOO"; }
};

}  // namespace pomerel

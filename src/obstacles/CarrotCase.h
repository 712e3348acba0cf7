#pragma once

#include <memory>

#include "obstacles/OpenHitObstacle.h"

namespace pomerel {

// A carrot case: the first hit opens its lid, the next ones take the carrot; a move without a hit
// closes it again.
class CarrotCase : public OpenHitObstacle {
public:
    CarrotCase() : OpenHitObstacle(BlockLayerType::CarrotBox, 1) {}
    static std::unique_ptr<BlockObstacleImpl> Make(const LevelModel::CellModel&) {
        return std::make_unique<CarrotCase>();
    }
    std::unique_ptr<BlockObstacleImpl> Clone() const override { return std::make_unique<CarrotCase>(*this); }

    void Close() override;

protected:
    bool OpensOnHit() const override { return true; }
    std::string_view LookSprite() const override { return "obstacleCarrotCase"; }
    void ShowOpen() override;
    std::string_view DeathEffect() const override { return "EFFECT_CARROT_BOX_HIT"; }
    std::string_view DeathSound() const override { return "MUD_BOTTLE"; }
};

}  // namespace pomerel

#pragma once

#include "obstacles/BlockObstacleImpl.h"

namespace pomerel {

// What the carrot case, the cuckoo and the mole share: a piece that must be open to lose health.
// Matches take one point a move, every item hit one point (item reset); a closed piece either opens
// on the hit (the case and the cuckoo) or lets it pass (the mole, which opens and closes by itself).
class OpenHitObstacle : public BlockObstacleImpl {
public:
    using BlockObstacleImpl::BlockObstacleImpl;

    HitType ItemHitType() const override { return HitType::Around; }
    ClearType ItemClearType() const override { return ClearType::OpenHit; }
    void Placed() override { ShowLook(0); }

protected:
    OpenHitObstacle(const OpenHitObstacle&) = default;

    HitLimitRule LimitRule() const override { return HitLimitRule::ItemReset; }
    void coHit(const HitArgs& hit) override;
    // Whether a hit on the closed piece opens it.
    virtual bool OpensOnHit() const = 0;
    // The picture of the piece open or closed.
    virtual std::string_view LookSprite() const = 0;
    void ShowLook(float delay) { View().SetSprite(LookSprite(), isOpened ? 1 : 0, delay); }
    // Shown after the hit's delay while the piece is open and live.
    virtual void ShowOpen() {}
};

}  // namespace pomerel

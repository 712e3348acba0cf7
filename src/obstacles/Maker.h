#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "obstacles/BlockObstacleImpl.h"

namespace pomerel {

// The base of the kinds that never leave the board and stop for good once their work is done: the
// crab, the balloon nest and the hen, which make pieces when hit, and the egg rabbit, which counts an
// egg for every hit.  A hit lands under the item-reset rule and only adds to the per-move count; a
// sleeping piece ignores every hit.
class Maker : public BlockObstacleImpl {
public:
    using BlockObstacleImpl::BlockObstacleImpl;

    HitType ItemHitType() const override { return HitType::Around; }
    ClearType ItemClearType() const override { return ClearType::None; }
    void Sleep(float delay) override;
    // A sleeping maker has no idle feedback.
    void AnimateNothing() override {
        if (!isSleeping) View().Play("Nothing", 0);
    }
    std::vector<std::pair<std::string, int>> State() const override {
        return {{"asleep", isSleeping ? 1 : 0}};
    }

    bool isSleeping = false;
    // Whether the last hit landed (a refused or ignored one clears it): a hen lays only then.
    bool landed = false;

protected:
    Maker(const Maker&) = default;

    HitLimitRule LimitRule() const override { return HitLimitRule::ItemReset; }
    void coHit(const HitArgs& hit) override;
    // Right when a hit lands, with the hit's delay (the egg rabbit counts its goal here).
    virtual void Landed(float /*delay*/) {}
    // The feedback of a landed hit, after its delay.
    virtual void ShowHit() = 0;
    // How falling asleep shows, from `delay` on.
    virtual void ShowSleep(float delay) = 0;
    // A maker whose pieces are a block obstacle makes them here (nullptr when the game has no such kind).
    virtual std::unique_ptr<BlockObstacleImpl> MadePiece() const { return nullptr; }
};

}  // namespace pomerel

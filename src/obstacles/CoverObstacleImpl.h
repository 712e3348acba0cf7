#pragma once

#include <memory>
#include <string_view>

#include "board/Item.h"
#include "board/MoveEndStep.h"

namespace pomerel {

class Cell;

// The base of the covers that lie over a cell and its block (bubble, jail, metal jail, vine).  A
// cell keeps its reference to a dead cover; the cell's queries treat it as absent.
class CoverObstacleImpl : public Item {
public:
    explicit CoverObstacleImpl(CoverLayerType type, int startHealth = 1)
        : objectType(type), health(startHealth) {}

    // A copy of the cover in its present state for a forked board (no picture, no board yet).
    virtual std::unique_ptr<CoverObstacleImpl> Clone() const = 0;

    CoverLayerType objectType;
    int health;

    bool IsFixed() const override { return true; }
    ClearType ItemClearType() const override { return ClearType::Hit; }

    // The accounting now, the stage or the death after `delay`.
    void Hit(float delay, bool isItem, int colorIndex) { coHit(delay, isItem, colorIndex); }
    void DoDie(float delay) { coDoDie(delay); }
    bool IsLive() const { return health > 0; }
    void ResetDamage(float /*delay*/) {
        if (Damaged > 0) Damaged = 0;
    }
    void AnimateNothing() override { View().Play("Nothing", 0); }

    // The questions the board asks every cover at its fixed phases of a move.
    // While live, does the cover hold its block (no match, no fall, firings hit the cover instead)?
    virtual bool HoldsBlock() const { return true; }
    // Does the cover go when the block under it is matched or broken?
    virtual bool PopsWithBlock() const { return false; }
    // Does a match of `colorIndex` beside the live cover on `cell` hit it?
    virtual bool ReactsToMatchBeside(const Cell& /*cell*/, int /*colorIndex*/) const {
        return ItemHitType() == HitType::Around;
    }
    // Where the cover is drawn from its cell's centre, in board units.
    virtual Vector2 PlacementOffset() const { return {}; }

    virtual MissionType Mission() const { return LevelModel::Mission::ConvertMissionType(objectType); }
    std::string_view Name() const;

    PieceKind Kind() const override {
        return {PieceKind::Layer::Cover, static_cast<int>(objectType), Name(), {1, 1}, health};
    }

    // The end-of-move step in which the cover acts (see MoveEndStep), None for most kinds.
    virtual MoveEndStep MoveEnd() const { return MoveEndStep::None; }
    // A spreading cover's choice of a neighbouring cell to grow over, nullptr when it has none.
    virtual Cell* SpreadTarget() { return nullptr; }
    // Grows over the chosen cell; shown after `delay`.
    virtual void SpreadTo(Cell& /*target*/, float /*delay*/) {}

protected:
    CoverObstacleImpl(const CoverObstacleImpl&) = default;

    // Default: one point a hit, never refused; the stage or the death after the delay.
    virtual void coHit(float delay, bool isItem, int colorIndex);
    // Default: goal (when the kind has one), effect, sound, removal, all after `delay`.
    virtual void coDoDie(float delay);
    virtual void ShowStage(int /*healthLeft*/) {}
    virtual std::string_view DeathEffect() const { return {}; }
    virtual std::string_view DeathSound() const { return {}; }
    // The entry of the death effect's list.
    virtual int DeathEffectEntry() const { return 0; }
};

}  // namespace pomerel

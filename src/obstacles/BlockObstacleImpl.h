#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/Item.h"
#include "board/MoveEndStep.h"

namespace pomerel {

class Cell;

// How many hits a piece takes in one move (see BlockObstacleImpl::coHit).
enum class HitLimitRule {
    Strict,     // an item hit with resetDamage clears the count; any hit is refused at the limit
    ItemReset,  // an item hit always clears the count and is never refused; match hits stop at the limit
    Unlimited,  // no hit is refused
};

// The base of every obstacle that stands on a cell in place of a block.  A kind is one class derived
// from it (one file pair in src/obstacles/) that overrides its properties, its stages and, when its
// rules are its own, its hit and death; the board never names a kind.  See docs/board.md.
class BlockObstacleImpl : public Item {
public:
    explicit BlockObstacleImpl(BlockLayerType type, int startHealth = 1)
        : objectType(type), health(startHealth) {}

    // A copy of the piece in its present state for a forked board (no picture, no board yet).
    virtual std::unique_ptr<BlockObstacleImpl> Clone() const = 0;

    BlockLayerType objectType;
    bool isOpened = false;
    int health;
    // The level's "Group" of a larger piece (its cells share one piece).
    int group = 0;

    // Takes a hit: the accounting happens now (so IsLive() right after tells whether it killed the
    // piece); the stage or the death shows `delay` seconds later.  A piece already removed ignores it.
    void Hit(float delay, bool isItem, int colorIndex, bool resetDamage, bool isHammer);
    void DoDie(float delay) { coDoDie(delay); }
    bool IsLive() const;
    void ResetDamage(float /*delay*/) {
        if (Damaged > 0) Damaged = 0;
    }
    virtual void SetOpen(bool isOpen) { isOpened = isOpen; }
    virtual void Close();
    // Feedback when a falling collectible has come down.
    virtual void AnimateFallDown(float /*delay*/) {}
    void AnimateNothing() override { View().Play("Nothing", 0); }

    // Called by the board once a hit has been resolved on `cell` (match or item), `delay` being the
    // hit's delay: spawners react while live, some kinds leave something behind when dead.
    virtual void AfterHit(Cell& /*cell*/, float /*delay*/) {}
    // The end-of-move upkeep of the kind (pieces that open and close, colour changers).
    virtual void EndOfMove();

    // The questions the board asks every kind at its fixed phases of a move.
    // Does a match of `colorIndex` on a neighbouring cell hit the piece?
    virtual bool ReactsToMatchBeside(int /*colorIndex*/) const { return ItemHitType() == HitType::Around; }
    // Does the piece fall into the gap below it, as blocks do?
    virtual bool Falls() const { return !IsFixed() && Size() == Vector2Int{1, 1}; }
    // Is the piece collected when it reaches the bottom of its column?
    virtual bool CollectedAtBottom() const { return ItemClearType() == ClearType::FallDown; }

    // What the kind keeps of its own, as name and number, for tools (the simulator's board): open or
    // closed, asleep, fuel, parts left.  The default tells whether a piece that opens is open.
    virtual std::vector<std::pair<std::string, int>> State() const;

    // The goal the kind counts for.
    virtual MissionType Mission() const { return LevelModel::Mission::ConvertMissionType(objectType); }
    // The name shown in scenario results ("Box", "Balloon", ...).
    std::string_view Name() const;
    PieceKind Kind() const override {
        return {PieceKind::Layer::Obstacle, static_cast<int>(objectType), Name(), Size(), health};
    }
    // Taken off the board: later hits and deaths do nothing.
    bool removed = false;
    // The piece stands on its board with its view (built, or copied by a fork): kinds take what
    // they need from the board once and show their present look.
    virtual void Placed() {}

    // The goal of the pieces the kind makes when hit (a crab's bubbles); it sleeps once enough exist.
    virtual MissionType Makes() const { return MissionType::None; }
    // The goal whose completion puts the kind to sleep (the egg rabbit's eggs).
    virtual MissionType SleepsWhenComplete() const { return MissionType::None; }
    // Stops for the rest of the level, shown after `delay` (makers and the egg rabbit).
    virtual void Sleep(float /*delay*/) {}
    // The end-of-move step in which the piece acts (see MoveEndStep), None for most kinds.
    virtual MoveEndStep MoveEnd() const { return MoveEndStep::None; }
    // A spreading piece's choice of a neighbouring cell to grow onto, nullptr when it has none.
    virtual Cell* SpreadTarget() { return nullptr; }
    // Grows onto the chosen cell; shown after `delay`.
    virtual void SpreadTo(Cell& /*target*/, float /*delay*/) {}
    // A new piece of the kind with its starting health (a clover that warps is a new clover).
    virtual std::unique_ptr<BlockObstacleImpl> Renewed() const;

    // Does the kind take the level cell's "Color" through SetColor when the board places it?
    virtual bool TakesLevelColor() const { return false; }

protected:
    BlockObstacleImpl(const BlockObstacleImpl&) = default;

    struct HitArgs {
        float delay;
        bool isItem;
        int colorIndex;  // the match colour, -1 for items
        bool resetDamage;
        bool isHammer;
    };
    // The kind's hit.  The default is the staged countdown: gates, limit rule, damage, then after the
    // delay ShowStage(health left) or the death.
    virtual void coHit(const HitArgs& hit);
    // After `delay`, the stage of the health now left, or the death at 0 (the end of every hit).
    void ShowLeftAfter(float delay);
    // The usual death: goal now, then after `delay` the effect and sound, and the piece is removed.
    virtual void coDoDie(float delay);

    virtual HitLimitRule LimitRule() const { return HitLimitRule::Strict; }
    // Whether a match hit of that colour may touch the piece (item hits pass every colour rule).
    virtual bool AcceptsMatchColor(int /*colorIndex*/) const { return true; }
    virtual bool ItemsOnly() const { return false; }
    // Presentation of the health left after a hit that did not kill (called after the hit's delay).
    virtual void ShowStage(int /*healthLeft*/) {}
    virtual std::string_view DeathEffect() const { return {}; }
    virtual std::string_view DeathSound() const { return {}; }
    // The entry of the death effect's list (the colour for coloured kinds, a fixed entry for others).
    virtual int DeathEffectEntry() const { return ColorIndex; }

public:
    // Is it listed with the board's collectors (`tractors`) when placed?
    virtual bool CollectsBlocks() const { return ItemClearType() == ClearType::ColorCollect; }
    // Does it take a broken plain block of this colour now?
    virtual bool TakesBrokenBlock(int /*color*/) const { return false; }
    // Takes one broken block, whose flight to it ends `arrival` seconds from now.
    virtual void CollectBlock(float /*arrival*/) {}
    // Is it ready to drive along its row once the move has settled?
    virtual bool ReadyToDrive() const { return false; }
    // Starts the drive; returns the delay after which it drives (its last block's arrival).
    virtual float StartDrive() { return 0; }
    // A drive runs over it on `cell` after `delay`: it dies outright and counts its goal, unless it
    // never dies, when it reacts as to a hit.  True when it is gone.
    virtual bool RunOver(Cell& cell, float delay);
    // A falldown has just moved it down.
    virtual void FellDown() {}
    // Does it climb at the end of a move (the jumping rabbit)?  A climber that may climb now swaps
    // with the piece above it, shown by Climb(delay); ClimbDone ends the move for every climber.
    virtual bool IsClimber() const { return false; }
    virtual bool MayClimb() const { return false; }
    virtual void Climb(float /*delay*/) {}
    virtual void ClimbDone() {}
};

}  // namespace pomerel

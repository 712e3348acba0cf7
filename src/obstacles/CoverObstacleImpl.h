#pragma once

#include <string_view>

#include "board/Item.h"

namespace pomerel {

// The base of the covers that lie over a cell and its block (bubble, jail, metal jail, vine).  A
// cell keeps its reference to a dead cover; the cell's queries treat it as absent.
class CoverObstacleImpl : public Item {
public:
    explicit CoverObstacleImpl(CoverLayerType type, int startHealth = 1)
        : objectType(type), health(startHealth) {}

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

    virtual MissionType Mission() const { return LevelModel::Mission::ConvertMissionType(objectType); }
    std::string_view Name() const;

protected:
    // Default: one point a hit, never refused; the stage or the death after the delay.
    virtual void coHit(float delay, bool isItem, int colorIndex);
    // Default: goal (when the kind has one), effect, sound, removal, all after `delay`.
    virtual void coDoDie(float delay);
    virtual void ShowStage(int /*healthLeft*/) {}
    virtual std::string_view DeathEffect() const { return {}; }
    virtual std::string_view DeathSound() const { return {}; }
};

}  // namespace pomerel

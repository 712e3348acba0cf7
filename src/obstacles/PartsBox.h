#pragma once

#include <string_view>
#include <vector>

#include "obstacles/BlockObstacleImpl.h"

namespace pomerel {

// What the grape box and the toy box share: a box of coloured parts, one point each, that loses the
// part of a match's colour (an item takes a part of a colour still there) once a move.  Each part
// counts for the goal as it goes; the empty box breaks without counting.  Given a colour, the box is
// solid: every part is of that colour and only matches of it reach the box.
class PartsBox : public BlockObstacleImpl {
public:
    // `colors`: the colour of each part, in drawing order.
    PartsBox(BlockLayerType type, std::vector<int> colors);

    bool IsFixed() const override { return true; }
    HitType ItemHitType() const override { return HitType::Around; }
    ClearType ItemClearType() const override { return ClearType::Hit; }
    int Score() const override { return 1000; }
    // A colour of 1 or more makes the box solid in it; 0 leaves it as it is.
    void SetColor(int colorIndex) override;
    void Placed() override { ShowLook(0); }
    std::vector<std::pair<std::string, int>> State() const override;

    // Whether a hit of that colour finds a part.
    bool HasColor(int colorIndex) const;

    // The colour of each part, and whether it is still on the box (its picture goes after the hit's delay).
    std::vector<int> partColors;
    std::vector<bool> shown;
    bool isSolid = false;
    // Colours of the parts still on the box.
    std::vector<int> aliveColors;

    // The picture entry of a box: parts × 1000, then the colour × 100 and the parts left for a solid
    // box, or the parts still drawn as bits (part i is bit i) for a mixed one.
    static int LookEntry(int parts, bool solid, int color, const std::vector<bool>& shown);

protected:
    PartsBox(const PartsBox&) = default;

    void coHit(const HitArgs& hit) override;
    // Where part i sits, from the middle of the box.
    virtual Vector2 PartOffset(int index) const = 0;
    virtual std::string_view LookSprite() const = 0;
    virtual std::string_view PartEffect() const = 0;
    // The animation and the sound of a part going.
    virtual void ShowPartGone() = 0;
    // The box breaking once its last part is gone.
    virtual void ShowBreak() = 0;
    void coDoDie(float delay) override;

private:
    void ShowLook(float delay);
};

}  // namespace pomerel

#pragma once

#include <memory>
#include <string>

#include "obstacles/PartsBox.h"

namespace pomerel {

// A toy chest over 2 x 2 cells holding four or five toys of colours 1 to 4 or 1 to 5.
class ToyBox : public PartsBox {
public:
    explicit ToyBox(int toys);
    // "Health" 5 gives five toys, anything else four; "Color" makes it solid.
    static std::unique_ptr<BlockObstacleImpl> Make(const LevelModel::CellModel& cell);
    // A toy box holds 4 or 5 toys, as the level's "Health" says; why a cell cannot make one, or empty.
    static std::string Problem(const LevelModel::CellModel& cell) {
        if (cell.Health() == 4 || cell.Health() == 5) return {};
        return "a toy box holds 4 or 5 toys, not " + std::to_string(cell.Health());
    }
    std::unique_ptr<BlockObstacleImpl> Clone() const override { return std::make_unique<ToyBox>(*this); }

    Vector2Int Size() const override { return {2, 2}; }
    // Where toy `index` of a box of `toys` sits, from the middle of the box.
    static Vector2 ToyOffset(int toys, int index);

protected:
    Vector2 PartOffset(int index) const override;
    std::string_view LookSprite() const override { return "obstacleToyBox"; }
    std::string_view PartEffect() const override { return "EFFECT_TOY_BOX_HIT"; }
    void ShowPartGone() override;
    void ShowBreak() override;
};

}  // namespace pomerel

#pragma once

#include <array>
#include <cstdint>

#include "level/LevelModel.h"

namespace pomerel {

// One entry of the editor's palette: a brush that places a block layer or a cover, with the colour
// and health it gives.  Entries that stand for a family (boxes, balloons, tractors, ...) open that
// family's variant panel instead of becoming the brush; the panel's choices end up in `color` and
// `health` of the brush it hands out.
struct EditorObject {
    int32_t levelMin = 1;  // first level that uses the piece, shown on the entry as "Lv. {0}"
    bool isMaster = true;  // false: the entry opens a variant panel
    LevelModel::BlockLayerType blockObstacleType = LevelModel::BlockLayerType::None;
    LevelModel::CoverLayerType coverObstacleType = LevelModel::CoverLayerType::None;
    int32_t color = 0;   // 0: none, or drawn at random by the board
    int32_t health = 0;  // layers of boxes, metal jails and vines; capacity of tractors and baskets

    bool PlacesBlock() const { return blockObstacleType != LevelModel::BlockLayerType::None; }
    bool PlacesCover() const { return coverObstacleType != LevelModel::CoverLayerType::None; }

    // The grape box's colour from its panel's four toggles (the first one on wins): 1, 3, 5, 6 or 0.
    static int32_t GrapeBoxColor(const std::array<bool, 4>& toggles);
    // The toy box's colour from its panel's five toggles (the first one on wins): 1, 2, 3, 5, 6 or 0.
    static int32_t ToyBoxColor(const std::array<bool, 5>& toggles);
    // The toy box's health from its panel: 4 with the first health toggle on, else 5.
    static int32_t ToyBoxHealth(bool firstHealthToggle) { return firstHealthToggle ? 4 : 5; }
};

}  // namespace pomerel

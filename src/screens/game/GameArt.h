#pragma once

#include <string>
#include <string_view>

#include "board/LevelTypes.h"
#include "engine/Geometry.h"
#include "foundation/Enums.h"

namespace pomerel {

// The level screen's pictures (resources/Sprites/game/) and colours, and how the board's picture
// names ("block" 3, "obstacleBox" 2, ...) map onto them.
namespace GameArt {

// The colour a block of colour 1..6 is drawn in (white for none).
Color BlockColor(int colorIndex);
// The picture of a model picture name and entry; empty when the game has none for it.
std::string SpriteFor(std::string_view modelSprite, int entry);
// The picture a new piece starts with.
std::string ItemSprite(ItemType type, int colorIndex);
// The goal icon of a goal.
std::string MissionSprite(MissionType type);
// The goal as a player reads it ("15 red blocks").
std::string MissionLabel(MissionType type, int count);
// Adds the level screen's fields to the picture pool (missions, outline, items).
void RegisterSprites();

}  // namespace GameArt
}  // namespace pomerel

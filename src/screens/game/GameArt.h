#pragma once

#include <string>
#include <string_view>

#include "board/LevelTypes.h"
#include "engine/Geometry.h"
#include "foundation/Enums.h"

namespace pomerel {

// The pictures and colours of the level screen, and how the board's picture names ("block" 3,
// "obstacleBox" 2, ...) map onto them. Blocks, hints, rainbows, items and cells are the engine's
// pictures (resources/Sprites/, drawn by generate.py); obstacles, HUD icons and effects are the
// level screen's own (resources/Sprites/game/, drawn by the same script).
namespace GameArt {

// The colour a block of colour 1..6 is drawn in (white for none).
Color BlockColor(int colorIndex);
// The tint of the cell at (x, y): the board's soft checker.
Color CellShade(int x, int y);
// The board outline's white rim and the darker line drawn on it.
Color OutlineRim();
Color OutlineLine();
// The picture of a model picture name and entry; empty when the game has none for it.
std::string SpriteFor(std::string_view modelSprite, int entry);
// The pictures of the kinds with rules of their own (OwnKindArt.cpp); empty for another name.
std::string OwnKindSprite(std::string_view modelSprite, int entry);
// The picture a new piece starts with.
std::string ItemSprite(ItemType type, int colorIndex);
// The picture of a board cell.
std::string CellSprite();
// The goal icon of a goal.
std::string MissionSprite(MissionType type);
// The goal as a player reads it ("15 red blocks").
std::string MissionLabel(MissionType type, int count);
// Adds the level screen's fields to the picture pool (missions, outline, items).
void RegisterSprites();

}  // namespace GameArt
}  // namespace pomerel

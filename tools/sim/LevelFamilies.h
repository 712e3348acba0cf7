#pragma once

// The families of things a level can hold, each introduced on its own tutorial level and mixed into
// the levels after it.  The generator places them; docs/levels.md shows the same table.

#include <span>
#include <string_view>

#include "level/LevelModel.h"

namespace pomerel::sim {

// How a family's goal is counted from what the level places.
enum class GoalRule {
    None,      // no goal of its own: the level asks for colours
    PerPiece,  // one for each piece placed
    PerHealth, // one for each health point placed (toy boxes)
    PerGrape,  // one for each bunch of a box whose colour falls on the level (grape boxes: three of
               // four on five colours, the sixth colour's bunch being out of reach of any group)
    PerNine,   // nine for each piece (carrot farms)
    Chosen,    // the piece makes what the goal counts (spawners): the generator chooses the count
};

// Where a family's pieces go.
// NearBottom: the second row from the bottom of an open column, for a piece that must reach the
// bottom but climbs a row every move nothing falls under it: it starts close and the player must
// catch it before it climbs away (from higher up it is out of reach of a player who does not chase it).
// Inside: off the board's edge, for a piece only a group of one colour beside it opens (a metal
// jail): on the edge or in a corner it has too few neighbours for such a group to come by.
enum class Placement { Anywhere, TopRows, LowerRows, NearBottom, Inside };

struct Family {
    std::string_view name;
    int tutorial;  // the level that introduces it
    LevelModel::BlockLayerType layer = LevelModel::BlockLayerType::None;
    LevelModel::CoverLayerType cover = LevelModel::CoverLayerType::None;
    int width = 1, height = 1;
    GoalRule goal = GoalRule::PerPiece;
    LevelModel::MissionType mission = LevelModel::MissionType::None;
    int health = 0;        // the "Health" option written, 0 for none
    bool colored = false;  // the "Color" option is one of the level's colours
    Placement placement = Placement::Anywhere;
    int minPieces = 4, maxPieces = 12;  // at the family's first level and at level 2000 (times the ease)
    std::string_view teaches;           // what its tutorial level shows, for the docs
    // A spawner's goal (GoalRule::Chosen), for each piece: at its tutorial and at level 2000 (times
    // the ease).  What a made piece asks of the player sets it: a hen's chick is a hit on the hen
    // and three on its egg, so a hen asks for fewer than a rabbit's eggs of one hit each.
    int chosenLow = 6, chosenHigh = 14;
};

// Every family, in the order of their tutorial levels.  The first three are features of the board
// (items, holes, an empty column), not pieces; the last is the sixth colour.
std::span<const Family> Families();
// The family a tutorial level introduces, or null when the level introduces none.
const Family* IntroducedAt(int level);
bool IsTutorialLevel(int level);

}  // namespace pomerel::sim

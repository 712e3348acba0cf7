#pragma once

// Draws one level of the game's run of levels: its board's shape, its colours, the families it
// holds and the goals they give.  The moves are the tuner's (LevelTuner); a design is a pure function
// of the level's number and its ease, so the same number always gives the same board.

#include "level/LevelModel.h"

namespace pomerel::sim {

// The level numbered `number`, made easier by `ease` steps (each takes about a fifth off the pieces
// and the colour goals; a negative ease adds to them).  `variant` draws another board for the same
// level (a tutorial level keeps its family).  Its moves are left at 30 for the tuner to set.
LevelModel DesignLevel(int number, int ease, int variant = 0);

}  // namespace pomerel::sim

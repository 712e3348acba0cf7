#pragma once

#include <iosfwd>
#include <vector>

#include "core/Storage.h"

namespace pomerel::server {

// The designers' morning table: per level, how many attempts began (level-start events), how many
// ended (play logs), how many of those were won and the share of them, the moves an ended attempt
// used on average, and the boosters and action items spent on the level.  A level nothing was
// recorded for has no line; a line without ended attempts shows "-" for the win rate and moves.
struct LevelReport {
    static void Print(const std::vector<LevelFigures>& figures, std::ostream& out);
};

}  // namespace pomerel::server

#pragma once

#include <chrono>
#include <string>

#include "engine/Label.h"
#include "foundation/Task.h"

namespace pomerel {

// Where the screens send the player, and the clock texts they share.
struct SceneRoutes {
    // Leaving a level: the map when it is switched on (or every level is done), else the title.
    static std::string MapOrTitle();
    // A countdown as hours:minutes.seconds ("1:59.07"); below zero it reads 0:00.00.
    static std::string OfferText(std::chrono::seconds left);
    // The special offer's time left, restarting it for two hours when it ended over 12 hours ago.
    static std::chrono::seconds SpecialOfferLeft(bool restart);
    // Every second: a second less of `left`, shown on `label` while it is not below zero (it stops
    // at 0:00.00).  Run by the popup that owns both, so it ends with them.
    static Task CountDown(std::chrono::seconds* left, Label* label);
};

}  // namespace pomerel

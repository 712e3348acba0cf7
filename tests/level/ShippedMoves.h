#pragma once

// The moves a shipped level's own text gives it, read straight from the source tree (the levels are
// made by the generator, so the tests that need a shipped level's moves ask for them).

#include <fstream>
#include <sstream>
#include <string>

#include "level/LevelText.h"

namespace pomerel {

inline int32_t ShippedMoves(int number) {
    std::ifstream in(std::string(POMEREL_RESOURCES) + "/Levels/level_" + std::to_string(number) + ".txt");
    std::ostringstream text;
    text << in.rdbuf();
    const auto level = LevelText::ReadLevel(text.str());
    return level ? level->move : -1;
}

}  // namespace pomerel

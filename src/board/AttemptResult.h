#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "board/LevelTypes.h"
#include "foundation/Enums.h"

namespace pomerel {

// How many of each item the player used in one attempt: boosters placed at the start and action
// items used on the board.
struct ItemUses {
    int32_t BoostRocket = 0;
    int32_t BoostBomb = 0;
    int32_t BoostRainbow = 0;
    int32_t ActionHammer = 0;
    int32_t ActionRocketH = 0;
    int32_t ActionRocketV = 0;
    int32_t ActionShuffle = 0;

    bool operator==(const ItemUses&) const = default;
};

// The end of one attempt, as the board reports it once: won or lost, and what it cost.  The level
// screen keeps the books from it (stage record, reached level, sync, play log); the simulator prints it.
struct AttemptResult {
    int32_t level = 0;
    GameState state = GameState::None;  // Win or Lose
    int32_t score = 0;
    int32_t stars = 0;
    int32_t movesUsed = 0;
    int32_t movesLeft = 0;
    int32_t extraMoves = 0;  // moves granted on top of the level's during the attempt
    ItemUses itemsUsed;
    // The boosters placed at the start (their stock is taken by whoever keeps the books).
    std::vector<UserItemType> boostersSpent;
    std::vector<std::pair<MissionType, int32_t>> goalsLeft;

    bool Won() const { return state == GameState::Win; }
};

}  // namespace pomerel

/*
 * Decides whether a level record can be played and words the reason when it cannot. Problem checks
 * the moves, then the goals in stored order, then the board, and returns the first reason it
 * meets.
 */
#include "level/LevelRules.h"

#include <algorithm>

#include "foundation/Define.h"
#include "level/LevelEnumNames.h"

namespace pomerel {

namespace {

using Layer = LevelModel::BlockLayerType;
using MissionType = LevelModel::MissionType;

// A type without a name shows its number instead, so the message still points at a goal.
std::string GoalName(MissionType type) {
    const auto name = NameOf(type);
    return "missions." + (name.empty() ? std::to_string(static_cast<int32_t>(type)) : std::string(name));
}

}  // namespace

bool LevelRules::MakesBubbles(const LevelModel& level) {
    const bool onBoard = std::any_of(level.cells.begin(), level.cells.end(), [](const auto& cell) {
        return !cell.isHole && (cell.blockLayer == Layer::Sponge || cell.blockLayer == Layer::Crab);
    });
    // Presence alone counts: a Sponge entry with value 0 still makes bubbles possible.
    const bool generated = std::any_of(
        level.blockRatio.begin(), level.blockRatio.end(),
        [](const auto& ratio) { return ratio.HasValue(LevelModel::GeneratableBlockType::Sponge); });
    return onBoard || generated;
}

std::optional<std::string> LevelRules::Problem(const LevelModel& level) {
    if (level.move < 1 || level.move > Define::LEVEL_MOVE_MAX) {
        return "move is " + std::to_string(level.move) + "; a level has 1 to " +
               std::to_string(Define::LEVEL_MOVE_MAX) + " moves";
    }
    for (const auto& [type, count] : level.missions) {
        // Must come before the next test, which refuses every other goal of 0.
        if (count == 0 && type == MissionType::Bubble && MakesBubbles(level)) continue;
        if (count == 0) return GoalName(type) + " is 0 and nothing in the level raises it";
        if (count < 0 || count > Define::MISSION_COUNT_MAX) {
            return GoalName(type) + " is " + std::to_string(count) + "; a goal counts 1 to " +
                   std::to_string(Define::MISSION_COUNT_MAX);
        }
    }
    // all_of is true for an empty list, so a record without cells is refused too.
    if (std::all_of(level.cells.begin(), level.cells.end(), [](const auto& cell) { return cell.isHole; }))
        return "every cell is a hole; there is nothing to play";
    return std::nullopt;
}

}  // namespace pomerel

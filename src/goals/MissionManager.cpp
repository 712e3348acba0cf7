/*
 * Keeps what is left of each goal twice: the model counts in `missions` and the shown counters in
 * `objects`. Init fills both from the level; after that neither follows the other, so a caller
 * changes the model with Increase, Decrease or CountOne and the screen with IncreaseUI or
 * DecreaseUI. Both sides skip a goal the level does not have.
 */
#include "goals/MissionManager.h"

#include <algorithm>
#include <limits>

namespace pomerel {

void MissionObject::Change(int diff, double now) {
    Value = std::max(0, Value + diff);
    if (diff < 0) popPlaying = true;
    // Only the first arrival at 0 sets the time: at now = 5.0 it becomes 5.2, and a later decrease
    // at 0 leaves it there.
    if (Value == 0 && completeAt < 0) completeAt = now + 0.2;
}

void MissionManager::Init(const LevelModel::Mission& levelMissions) {
    missions = levelMissions;
    // Pointers returned by GetMissionObject point into this vector, so none may be kept across an
    // Init.
    objects.clear();
    for (const auto& [type, count] : missions) {
        MissionObject object;
        object.InitMission(type, count);
        objects.push_back(object);
    }
}

MissionObject* MissionManager::GetMissionObject(MissionType type) {
    for (auto& object : objects) {
        if (object.missionType == type) return &object;
    }
    return nullptr;
}

long long MissionManager::SummaryAll() const {
    // Taken in 64 bits: a record set by hand (the editor's test play) is not bounded like a level text.
    long long sum = 0;
    for (const auto& entry : missions) sum += entry.second;
    return sum;
}

int MissionManager::Increase(MissionType type, int value) {
    if (value <= 0 || !missions.HasMission(type)) return 0;
    // Added in 64 bits, then capped: 2147483647 raised by 1 stays 2147483647 instead of
    // overflowing.
    const long long raised = static_cast<long long>(missions.GetValue(type)) + value;
    missions.SetValue(type, static_cast<int>(std::min<long long>(raised, 0x7fffffff)));
    return missions.GetValue(type);
}

int MissionManager::Decrease(MissionType type, int value) {
    // Every piece that leaves the board counts through here: one look for the goal.
    int32_t* count = value > 0 ? missions.Find(type) : nullptr;
    if (!count) return 0;
    *count -= value;
    return *count;
}

int MissionManager::CountOne(MissionType type) {
    int32_t* count = missions.Find(type);
    if (!count) return 0;
    // The count before tells the caller whether the piece counted: from 1 it returns 1 and leaves
    // 0, the next call returns 0.
    const int before = *count;
    if (before > 0) --*count;
    return before;
}

MissionObject* MissionManager::IncreaseUI(MissionType type, int value, double now) {
    MissionObject* object = GetMissionObject(type);
    if (value <= 0 || !object) return nullptr;
    object->Increase(value, now);
    return object;
}

MissionObject* MissionManager::DecreaseUI(MissionType type, int value, double now) {
    MissionObject* object = GetMissionObject(type);
    if (value <= 0 || !object) return nullptr;
    object->Decrease(value, now);
    return object;
}

}  // namespace pomerel

#include "goals/MissionManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "foundation/Timeline.h"

namespace pomerel {

EventChannel<MissionType, int, bool> MissionManager::OnMissionShown;

void MissionObject::Change(int diff) {
    Value = std::max(0, Value + diff);
    if (diff < 0) popPlaying = true;
    if (Value == 0 && !completeShown) {
        // The tick shows 0.2 s later; the counter is a value kept by the manager, so look it up again.
        const MissionType type = missionType;
        After(0.2, [type] {
            if (auto* object = MissionManager::Instance().GetMissionObject(type))
                object->completeShown = true;
        });
    }
}

void MissionManager::Init(const LevelModel::Mission& levelMissions) {
    missions = levelMissions;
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

int MissionManager::SummaryAll() const {
    // Taken in 64 bits: a record set by hand (the editor's test play) is not bounded like a level text.
    int64_t sum = 0;
    for (const auto& entry : missions) sum += entry.second;
    return static_cast<int>(
        std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int MissionManager::Increase(MissionType type, int value) {
    if (value <= 0 || !missions.HasMission(type)) return 0;
    missions.SetValue(type, missions.GetValue(type) + value);
    return missions.GetValue(type);
}

int MissionManager::Decrease(MissionType type, int value) {
    if (value <= 0 || !missions.HasMission(type)) return 0;
    missions.SetValue(type, missions.GetValue(type) - value);
    return missions.GetValue(type);
}

void MissionManager::IncreaseUI(MissionType type, int value, bool animateScale) {
    MissionObject* object = GetMissionObject(type);
    if (value <= 0 || !object) return;
    object->Increase(value);
    if (OnMissionShown.HasListeners()) OnMissionShown.Raise(type, object->Value, animateScale);
}

void MissionManager::DecreaseUI(MissionType type, int value, bool animateScale) {
    MissionObject* object = GetMissionObject(type);
    if (value <= 0 || !object) return;
    object->Decrease(value);
    if (OnMissionShown.HasListeners()) OnMissionShown.Raise(type, object->Value, animateScale);
}

}  // namespace pomerel

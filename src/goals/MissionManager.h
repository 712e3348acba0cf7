#pragma once

#include <vector>

#include "board/LevelTypes.h"
#include "foundation/EventChannel.h"
#include "foundation/KelSingleton.h"

namespace pomerel {

// One goal counter as the screen shows it: the count shown (never below 0) and whether its tick is
// up.  The view draws it; the model only keeps these numbers.
struct MissionObject {
    MissionType missionType = MissionType::None;
    int Value = 0;
    bool completeShown = false;  // the tick replaces the count 0.2 s after the count reaches 0
    bool popPlaying = false;

    void InitMission(MissionType type, int value) {
        missionType = type;
        Value = value;
    }
    void Increase(int value) { Change(value); }
    void Decrease(int value) { Change(-value); }

private:
    void Change(int diff);
};

// The goals of the level in play: the model counts (lowered the moment a piece counts, so the board's
// completion check never waits) and the shown counts (lowered when the flying icon lands).
class MissionManager : public KelSingleton<MissionManager> {
public:
    // A shown counter changed: (goal, shown count, punch the widget).
    static EventChannel<MissionType, int, bool> OnMissionShown;

    // Copies the level's goals (the record is never changed) and makes one counter per goal.
    void Init(const LevelModel::Mission& missions);

    const LevelModel::Mission& Missions() const { return missions; }
    MissionObject* GetMissionObject(MissionType type);
    int GetMissionCount(MissionType type) const { return missions.GetValue(type); }
    int SummaryAll() const;
    int Increase(MissionType type, int value);
    int Decrease(MissionType type, int value);
    void IncreaseUI(MissionType type, int value, bool animateScale);
    void DecreaseUI(MissionType type, int value, bool animateScale);

private:
    friend class KelSingleton<MissionManager>;
    MissionManager() = default;

    LevelModel::Mission missions;
    std::vector<MissionObject> objects;
};

}  // namespace pomerel

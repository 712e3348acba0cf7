#pragma once

#include <vector>

#include "board/LevelTypes.h"

namespace pomerel {

// One goal counter as the screen shows it: the count shown (never below 0) and when its tick is up.
// The view draws it; the model only keeps these numbers.
struct MissionObject {
    MissionType missionType = MissionType::None;
    int Value = 0;
    bool popPlaying = false;
    // The tick replaces the count 0.2 s after the shown count reaches 0: the virtual time it shows
    // from, negative while the count is above 0.
    double completeAt = -1;

    void InitMission(MissionType type, int value) {
        missionType = type;
        Value = value;
    }
    void Increase(int value, double now) { Change(value, now); }
    void Decrease(int value, double now) { Change(-value, now); }
    bool CompleteShown(double now) const { return completeAt >= 0 && now >= completeAt; }

private:
    void Change(int diff, double now);
};

// The goals of one attempt: the model counts (lowered the moment a piece counts, so the board's
// completion check never waits) and the shown counts (lowered when the flying icon lands).  A value:
// copying an attempt copies its goals.
class MissionManager {
public:
    // Copies the level's goals (the record is never changed) and makes one counter per goal.
    void Init(const LevelModel::Mission& missions);

    const LevelModel::Mission& Missions() const { return missions; }
    MissionObject* GetMissionObject(MissionType type);
    int GetMissionCount(MissionType type) const { return missions.GetValue(type); }
    // What is left of every goal together (64 bits: the counts of a level are bounded, their sum
    // need not be).
    long long SummaryAll() const;
    int Increase(MissionType type, int value);
    int Decrease(MissionType type, int value);
    // A piece counts for the goal: its count goes down by one unless it is already 0.  Returns the
    // count before (0 for a goal the level does not ask for).
    int CountOne(MissionType type);
    // The shown counter of the goal, changed at virtual time `now`; returns it (nullptr when the level
    // has no such goal or the value is not positive).
    MissionObject* IncreaseUI(MissionType type, int value, double now);
    MissionObject* DecreaseUI(MissionType type, int value, double now);

private:
    LevelModel::Mission missions;
    std::vector<MissionObject> objects;
};

}  // namespace pomerel

#include "board/Item.h"

#include "board/Board.h"
#include "goals/MissionManager.h"
#include "goals/ScoreManager.h"

namespace pomerel {

EventChannel<Vector3, MissionType, float, bool> Item::OnItemDie;

PieceView& Item::NullView() {
    static PieceView none;
    return none;
}

Vector3 Item::FixedPosition() const {
    const Vector2 local = FixedLocalPosition();
    const Vector2 origin = board ? board->Position() : Vector2{};
    return Vector3(local + origin);
}

void Item::DecreaseGoal(Vector3 startPosition, MissionType missionType, float delay, bool flyAnim) {
    auto& missions = MissionManager::Instance();
    if (missions.GetMissionCount(missionType) > 0) missions.Decrease(missionType, 1);
    if (OnItemDie.HasListeners()) OnItemDie.Raise(startPosition, missionType, delay, flyAnim);
    ScoreManager::Instance().IncreaseScore(Score());
}

}  // namespace pomerel

/*
 * Works out a piece's world position and forwards its goal count, both through its context.
 */
#include "board/Item.h"

namespace pomerel {

Vector3 Item::FixedPosition() const {
    const Vector2 local = FixedLocalPosition();
    const Vector2 origin = context ? context->Origin() : Vector2{};
    return Vector3(local + origin);
}

void Item::DecreaseGoal(Vector3 startPosition, MissionType missionType, float delay, bool flyAnim) {
    // A piece with no context, such as a fresh copy, counts for nothing here.
    if (context) context->CountForGoal(*this, startPosition, missionType, delay, flyAnim);
}

}  // namespace pomerel

#pragma once

#include <utility>
#include <vector>

#include "board/LevelTypes.h"
#include "engine/Node.h"

namespace pomerel {

// The goals of a level in a popup: one icon per goal with the count still to collect, side by
// side, and a tick instead of the count for a goal already met.
class GoalRow : public Node {
public:
    GoalRow();
    void Init(const std::vector<std::pair<MissionType, int>>& goals);
};

}  // namespace pomerel

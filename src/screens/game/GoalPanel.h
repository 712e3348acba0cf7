#pragma once

#include <map>

#include "board/LevelTypes.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "foundation/EventChannel.h"

namespace pomerel {

class Board;

// The goal counters of the level screen, one icon with its count per goal, side by side.  The
// counts follow MissionManager's shown counts; a counter that reaches 0 gives way to a tick 0.2 s
// later.
class GoalPanel : public Node {
public:
    GoalPanel();
    // Makes one counter per goal of the board's attempt.
    void Init(Board& board);
    // Where a flying goal icon lands, in the panel's parent's terms; nullptr when the goal has none.
    Image* IconOf(MissionType type);
    Label* CountOf(MissionType type);
    bool TickShown(MissionType type);
    // A shown counter changed: the count, a punch, and the tick 0.2 s after it reaches 0.
    void OnShown(MissionType type, int value, bool punch);

private:
    struct Counter {
        Node* root;
        Image* icon;
        Label* count;
        Image* tick;
    };
    std::map<MissionType, Counter> counters_;
};

}  // namespace pomerel

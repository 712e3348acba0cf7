#pragma once

#include <vector>

#include "engine/Node.h"
#include "engine/Tween.h"
#include "foundation/EventChannel.h"
#include "foundation/TaskRunner.h"
#include "foundation/Vector.h"

namespace pomerel {

class Board;
class BoardView;

// The idle hint of the level screen: after a while without a tap, the group the lookahead bot would
// play next pulses gently until the next tap.  The bot plays copies of the attempt on a clock of its
// own, so a hint never changes the game; it is looked for only while the board is settled, no popup
// is open and no action item is armed.
class IdleHint {
public:
    // Seconds without a tap before the hint shows: long enough that a player who is thinking is not
    // interrupted, short enough that one who is stuck is helped before giving up.
    static constexpr double kDelay = 5.0;
    // One swell and back of the pulse, in seconds, and how much the pieces grow at its height.
    static constexpr double kPulsePeriod = 1.0;
    static constexpr float kPulseScale = 1.12f;

    IdleHint(Board& board, BoardView& view);
    ~IdleHint();
    IdleHint(const IdleHint&) = delete;
    IdleHint& operator=(const IdleHint&) = delete;

    // The cells of the group pulsing now; empty while no hint shows.
    const std::vector<Vector2Int>& Cells() const { return cells_; }
    bool Showing() const { return !cells_.empty(); }

private:
    void Tick();
    bool Calm() const;
    void Show();
    void Stop();

    Board& board_;
    BoardView& view_;
    double idle_ = 0;
    bool lookedThisCalm_ = false;  // the bot has looked since the board last became calm
    std::vector<Vector2Int> cells_;
    std::vector<WeakNode<Node>> pulsing_;
    std::vector<TweenPtr> pulses_;
    Subscription touched_;
    TaskRunner runner_;
};

}  // namespace pomerel

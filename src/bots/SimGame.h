#pragma once

// One headless play of a level for the simulator's commands and the level screen's hint: builds the
// board on a clock of its own, runs that clock from event to event until the board takes a tap, makes
// taps, and reads the result.  Each game has its own clock and random source, so games on different
// threads never meet.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/Board.h"
#include "level/LevelModel.h"

namespace pomerel::sim {

// A tap as the commands write it: a cell, or an action item used there ("hammer@3,4", "shuffle").
struct SimTap {
    UserItemType tool = UserItemType::None;
    int x = 0;
    int y = 0;
    double time = 0;  // virtual seconds since the board was built (replays)

    static std::optional<SimTap> Parse(const std::string& text);
    std::string Text() const;
};

struct SimResult {
    GameState state = GameState::None;
    int score = 0;
    int stars = 0;
    int movesLeft = 0;
    int movesUsed = 0;
    std::vector<std::pair<MissionType, int>> goalsLeft;
    bool refused = false;  // the level could not be built
    std::string refusal;   // why, as the board says it
    int taps = 0;
    double goalProgress = 0;  // collected over what there was to collect, at most 1
};

class SimGame {
public:
    // Seeds the random source, resets the play's services and builds the board.  Returns false
    // (with the reason logged) when the level cannot be played.
    bool Start(const LevelModel& level, uint64_t seed, const std::vector<UserItemType>& boosters);

    // Runs the clock until the board takes a tap (true) or the level is over and settled (false).
    // With `stopAtEnd` it returns false as soon as the level is won or lost, leaving show time unplayed.
    bool WaitForTap(double timeLimit = 36000, bool stopAtEnd = false);
    // The taps the board would accept now, one per group (its first cell), with tools none.
    std::vector<SimTap> LegalTaps();
    // Makes the tap now if the board accepts it; a tool is granted and armed first.
    bool Tap(const SimTap& tap);
    // Runs everything still pending (show time included) and reads the result.
    SimResult Finish();

    // A copy of this game, taking taps now, to play forward without touching this one (a bot's
    // lookahead).  Null unless the game is waiting for a tap.
    std::unique_ptr<SimGame> Fork() const;
    // A game of its own on a copy of a board being played elsewhere (the level screen's hint), on a
    // clock of its own from the board's present time.  Null unless that board is playing and settled.
    static std::unique_ptr<SimGame> ForkOf(const Board& board);

    Board& board() { return *board_; }
    double Now() const;
    bool Over() const;

private:
    void Watch();

    std::unique_ptr<Timeline> clock_ = std::make_unique<Timeline>();
    std::unique_ptr<Board> board_;
    Subscription noShuffle_;
    bool sawNoShuffle_ = false;
};

}  // namespace pomerel::sim

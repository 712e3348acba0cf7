/*
 * Replays recorded inputs on a private clock and reports how the attempt came out. Play hands a
 * seeded attempt to a board, runs the clock up to each input's time before applying it, then runs
 * out what is left. One step count spans the whole replay, and a failure returns early with its
 * reason.
 */
#include "board/AttemptReplay.h"

#include "board/Board.h"
#include "foundation/Timeline.h"

namespace pomerel {

namespace {

// Runs the timeline's events up to `time`, each at its own time, counting them against the bound.
bool RunTo(Timeline& clock, double time, int64_t& steps) {
    // NextTime is read afresh each turn because an event may schedule others; those due exactly at
    // `time` run before the input.
    while (!clock.Idle() && clock.NextTime() <= time) {
        if (++steps > AttemptReplay::kMaxSteps) return false;
        clock.AdvanceTo(clock.NextTime());
    }
    clock.AdvanceTo(time);
    return true;
}

// Runs what is still pending after the last input: show time, the last falls.
bool RunOut(Timeline& clock, int64_t& steps) {
    // Events due after kMaxSeconds stay pending without making this fail; only the step bound
    // does.
    while (!clock.Idle() && clock.NextTime() <= AttemptReplay::kMaxSeconds) {
        if (++steps > AttemptReplay::kMaxSteps) return false;
        clock.AdvanceTo(clock.NextTime());
    }
    return true;
}

}  // namespace

AttemptReplay::Outcome AttemptReplay::Play(const LevelModel& level, const ReplayRecord& replay) {
    Outcome outcome;
    Timeline clock;
    Attempt attempt(replay.seed, &clock);
    attempt.SelectedBoostItems = replay.boosters;
    // The boosters must be set before this move, after which the attempt is reached through
    // board.Play(). The clock is declared earlier so it outlives the board, whose destructor
    // cancels timers on it.
    Board board(level, std::move(attempt), nullptr);
    // The level screen ends a board that cannot be shuffled as lost, at once.
    auto noShuffle = board.OnNoShuffle.Subscribe([&board] { board.Lose(); });
    auto fail = [&](std::string why) {
        outcome.why = std::move(why);
        outcome.result = board.Play().Result();
        return outcome;
    };
    if (!board.StartGame()) return fail("the level cannot be played");

    for (size_t k = 0; k < replay.inputs.size(); ++k) {
        const AttemptInput& input = replay.inputs[k];
        const std::string which = "input " + std::to_string(k + 1);
        if (input.time > kMaxSeconds) return fail(which + " comes after the attempt's time is up");
        if (!RunTo(clock, input.time, outcome.steps)) return fail(which + ": the replay runs too long");
        switch (input.kind) {
            case AttemptInput::Kind::Tap: {
                Cell* cell = board.GetCell(input.x, input.y);
                if (!cell) return fail(which + ": no such cell");
                // Set at every tap, None included, so an item armed for an earlier tap cannot
                // carry over.
                board.ActiveActionItem = input.tool;
                if (!board.Touch(*cell).Accepted()) return fail(which + ": the board refused the tap");
                break;
            }
            case AttemptInput::Kind::ExtraMove:
                board.ExtraMove(input.moves);
                break;
            case AttemptInput::Kind::FreeBoost:
                board.AddFreeBoost(input.item);
                break;
            case AttemptInput::Kind::SkipShowTime:
                board.SkipShowTime();
                break;
        }
    }
    if (!RunOut(clock, outcome.steps)) return fail("the replay runs too long");
    outcome.played = true;
    outcome.result = board.Play().Result();
    return outcome;
}

}  // namespace pomerel

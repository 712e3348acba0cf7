/*
 * Plays a level without a screen by stepping a private Timeline from event to event. Start, or
 * ForkOf for a copy, must supply the board before the other calls, which use it unchecked except
 * in Fork. A caller then alternates WaitForTap and Tap, and Finish drains the clock and reads the
 * result. The flag set by Watch makes a board that cannot be shuffled count as over even while its
 * state is still Playing.
 */
#include "bots/SimGame.h"

#include <charconv>

#include "foundation/Timeline.h"

namespace pomerel::sim {

namespace {

// The whole text must be a number: from_chars takes no leading space or plus sign, and the end
// check rejects leftovers such as "4x".
bool ParseInt(std::string_view text, int& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc{} && end == text.data() + text.size();
}

constexpr std::pair<UserItemType, std::string_view> kTools[] = {
    {UserItemType::Hammer, "hammer"},
    {UserItemType::Horizontal, "horizontal"},
    {UserItemType::Vertical, "vertical"},
    {UserItemType::Shuffle, "shuffle"},
};

}  // namespace

// "hammer@3,4" splits at the @ into the tool and "3,4", giving x 3 and y 4; a bare "3,4" keeps the
// tool None. A third number fails, because the part after the first comma is then "4,5".
// Coordinates must lie in 0 to 8.
std::optional<SimTap> SimTap::Parse(const std::string& text) {
    SimTap tap;
    std::string cell = text;
    const auto at = text.find('@');
    if (text == "shuffle") {
        tap.tool = UserItemType::Shuffle;
        return tap;
    }
    if (at != std::string::npos) {
        const std::string tool = text.substr(0, at);
        bool known = false;
        for (auto [type, name] : kTools) {
            if (name == tool) {
                tap.tool = type;
                known = true;
            }
        }
        if (!known) return std::nullopt;
        cell = text.substr(at + 1);
    }
    const auto comma = cell.find(',');
    if (comma == std::string::npos) return std::nullopt;
    if (!ParseInt(std::string_view(cell).substr(0, comma), tap.x) ||
        !ParseInt(std::string_view(cell).substr(comma + 1), tap.y)) {
        return std::nullopt;
    }
    if (tap.x < 0 || tap.x > 8 || tap.y < 0 || tap.y > 8) return std::nullopt;
    return tap;
}

// Writes what Parse reads back, except the time; a shuffle loses its coordinates too, since it has
// no target cell.
std::string SimTap::Text() const {
    std::string cell = std::to_string(x) + "," + std::to_string(y);
    for (auto [type, name] : kTools) {
        if (type == tool)
            return type == UserItemType::Shuffle ? std::string(name) : std::string(name) + "@" + cell;
    }
    return cell;
}

bool SimGame::Start(const LevelModel& level, uint64_t seed, const std::vector<UserItemType>& boosters) {
    // The old board goes first, because its attempt was given a raw pointer to the clock that the
    // next line destroys.
    board_.reset();
    clock_ = std::make_unique<Timeline>();
    // The attempt draws from its own source, seeded as the run asks; the simulator keeps no books, so
    // the boosters and action items it is asked to use need no stock.
    Attempt attempt(seed, clock_.get());
    attempt.SelectedBoostItems = boosters;
    board_ = std::make_unique<Board>(level, std::move(attempt), nullptr);
    Watch();
    return board_->StartGame();
}

// Called before StartGame, so a signal raised during the start is caught too. The callback holds
// this object's address, so the game must not be moved afterwards.
void SimGame::Watch() {
    sawNoShuffle_ = false;
    noShuffle_ = board_->OnNoShuffle.Subscribe([this] { sawNoShuffle_ = true; });
}

std::unique_ptr<SimGame> SimGame::Fork() const {
    // The null test must come first, since Over reads the board.
    if (!board_ || Over()) return nullptr;
    return ForkOf(*board_);
}

std::unique_ptr<SimGame> SimGame::ForkOf(const Board& board) {
    if (board.GameState() != GameState::Playing || !board.IsSettled()) return nullptr;
    auto fork = std::make_unique<SimGame>();
    fork->clock_->AdvanceTo(board.Clock().Now());
    fork->board_ = board.Fork(nullptr, fork->clock_.get());
    if (!fork->board_) return nullptr;
    fork->Watch();
    return fork;
}

double SimGame::Now() const {
    return clock_->Now();
}

bool SimGame::Over() const {
    return board_->GameState() != GameState::Playing || sawNoShuffle_;
}

// timeLimit is a point on the clock, not a duration: with 36000, an event at 36000 still runs, and
// a later one ends the wait with the clock left where it is. Without stopAtEnd, a finished game
// keeps running its events until none remain or the limit is met.
bool SimGame::WaitForTap(double timeLimit, bool stopAtEnd) {
    Timeline& timeline = *clock_;
    while (true) {
        if (sawNoShuffle_ && board_->GameState() == GameState::Playing) {
            // The level screen ends a board that cannot be shuffled as lost.
            board_->Lose();
        }
        if (stopAtEnd && Over()) return false;
        if (!Over() && board_->IsTouchable && !board_->isShuffling && !board_->IsBusy() &&
            !LegalTaps().empty()) {
            return true;
        }
        if (timeline.Idle() || timeline.NextTime() > timeLimit) return false;
        timeline.AdvanceTo(timeline.NextTime());
    }
}

// Empty while an action item is armed, so WaitForTap does not report the board ready in that
// state.
std::vector<SimTap> SimGame::LegalTaps() {
    std::vector<SimTap> taps;
    if (board_->ActiveActionItem != UserItemType::None) return taps;
    for (auto& group : board_->cellGroups) {
        Cell* first = group.front();
        if (board_->WouldMatch(*first))
            taps.push_back({UserItemType::None, first->IndexX, first->IndexY, Now()});
    }
    return taps;
}

bool SimGame::Tap(const SimTap& tap) {
    Board& board = *board_;
    Cell* cell = board.GetCell(tap.x, tap.y);
    // The tap's coordinates are ignored here; the first cell that is no hole stands in, because
    // Touch needs some cell.
    if (tap.tool == UserItemType::Shuffle) {
        cell = nullptr;
        for (auto& c : board.cells) {
            if (!c.IsHole) {
                cell = &c;
                break;
            }
        }
    }
    if (!cell) return false;
    // An action item is armed as the player arms it; a tap it refuses leaves it armed, as on screen.
    if (tap.tool != UserItemType::None) board.ActiveActionItem = tap.tool;
    if (!board.WouldMatch(*cell)) return false;
    return board.Touch(*cell).Accepted();
}

// Pending events run first, since they may still change the state and the score. A win reports
// progress as exactly 1; refused, refusal and taps keep their defaults.
SimResult SimGame::Finish() {
    clock_->RunUntilIdle();
    if (sawNoShuffle_) board_->Lose();
    SimResult result;
    const AttemptResult end = board_->Play().Result();
    result.state = end.state;
    result.score = end.score;
    result.stars = end.stars;
    result.movesLeft = end.movesLeft;
    result.movesUsed = end.movesUsed;
    result.goalsLeft.assign(end.goalsLeft.begin(), end.goalsLeft.end());
    result.goalProgress = end.Won() ? 1.0 : board_->Play().GoalProgress();
    return result;
}

}  // namespace pomerel::sim

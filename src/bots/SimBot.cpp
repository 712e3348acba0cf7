#include "bots/SimBot.h"

#include <algorithm>
#include <memory>

#include "foundation/Random.h"
#include "goals/MissionManager.h"
#include "obstacles/BlockObstacleImpl.h"
#include "obstacles/CoverObstacleImpl.h"

namespace pomerel::sim {

namespace {

// How many of the greedy bot's favourites the lookahead tries on copies each move.
constexpr size_t kLookaheadWidth = 10;
// How many greedy moves follow each candidate on its copy before the outcome is judged.
constexpr int kRolloutMoves = 2;

// How much the goals want what a piece stands for: one still asked for, or an obstacle in the way.
long ObstacleValue(Board& board, MissionType mission) {
    return mission != MissionType::None && board.GoalLeft(mission) > 0 ? 300 : 40;
}

// Whether the goals still ask for an obstacle that only power items break: then making items counts.
bool WantsItems(Board& board) {
    for (const BlockObstacleImpl* obstacle : board.blockObstacles) {
        if (obstacle && obstacle->IsLive() && obstacle->ItemHitType() == HitType::ItemOnly &&
            board.GoalLeft(obstacle->Mission()) > 0)
            return true;
    }
    return false;
}

long GreedyValue(Board& board, const SimTap& tap, bool wantsItems) {
    Cell& cell = *board.GetCell(tap.x, tap.y);
    const CellGroup* group = board.FindGroup(cell);
    long value = group ? static_cast<long>(group->size()) : 1;
    if (cell.Block && cell.Block->IsItem()) return value + 100000;
    if (wantsItems && value >= 5) value += 200 + 30 * value;  // a group of five or more leaves an item
    if (cell.Block && board.GoalLeft(static_cast<MissionType>(cell.Block->ColorIndex)) > 0) value += 1000;
    if (!group) return value;
    // The obstacles the group would hit: those beside it once each, and the covers on its own cells.
    std::vector<const void*> seen;
    for (Cell* member : *group) {
        if (member->HasCoverObstacle()) value += ObstacleValue(board, member->CoverObstacle->Mission());
        for (Cell* next : board.GetAroundCells(*member)) {
            const void* piece = next->HasBlockObstacle()   ? static_cast<const void*>(next->BlockObstacle)
                                : next->HasCoverObstacle() ? static_cast<const void*>(next->CoverObstacle)
                                                           : nullptr;
            if (!piece || std::find(seen.begin(), seen.end(), piece) != seen.end()) continue;
            seen.push_back(piece);
            value += ObstacleValue(board, next->HasBlockObstacle() ? next->BlockObstacle->Mission()
                                                                   : next->CoverObstacle->Mission());
        }
    }
    return value;
}

// What a move left behind, for the lookahead: a win above everything, then what the goals got.
double Outcome(SimGame& after) {
    Board& board = after.board();
    const Attempt& play = board.Play();
    if (board.GameState() == GameState::Win) return 1e12 + play.MoveLeft();
    const double total = static_cast<double>(play.GoalsAtStart + play.GoalsRaised);
    int items = 0;
    for (const SolidBlock* block : board.blocks) items += block && block->IsItem();
    // An item left standing is worth most of a goal while there are moves to fire it.
    const double itemWorth = play.MoveLeft() > 2 ? 700.0 : 0.0;
    return play.GoalProgress() * total * 1000.0 + items * itemWorth + play.score.Score / 100.0;
}

SimTap LookaheadTap(SimGame& game, const std::vector<SimTap>& taps) {
    const bool wantsItems = WantsItems(game.board());
    std::vector<std::pair<long, size_t>> ranked;
    for (size_t i = 0; i < taps.size(); ++i)
        ranked.emplace_back(GreedyValue(game.board(), taps[i], wantsItems), i);
    std::stable_sort(ranked.begin(), ranked.end(), [](auto& a, auto& b) { return a.first > b.first; });
    if (ranked.size() > kLookaheadWidth) ranked.resize(kLookaheadWidth);
    size_t best = ranked.front().second;
    double bestValue = -1;
    for (const auto& [greedy, index] : ranked) {
        std::unique_ptr<SimGame> copy = game.Fork();
        if (!copy) break;
        if (!copy->Tap(taps[index])) continue;
        // Then a few greedy moves, so that a move which sets up the next ones shows its worth.
        for (int move = 0; move < kRolloutMoves && copy->WaitForTap(36000, /*stopAtEnd=*/true); ++move) {
            const auto next = copy->LegalTaps();
            const bool copyWantsItems = WantsItems(copy->board());
            const SimTap* pick = &next.front();
            long pickValue = -1;
            for (const auto& tap : next) {
                const long value = GreedyValue(copy->board(), tap, copyWantsItems);
                if (value > pickValue) pickValue = value, pick = &tap;
            }
            copy->Tap(*pick);
        }
        copy->WaitForTap(36000, /*stopAtEnd=*/true);
        const double value = Outcome(*copy);
        if (value > bestValue) {
            bestValue = value;
            best = index;
        }
    }
    return taps[best];
}

}  // namespace

bool ParseBot(std::string_view name, BotKind& bot) {
    for (BotKind kind : {BotKind::Random, BotKind::Greedy, BotKind::Lookahead}) {
        if (name == BotName(kind)) {
            bot = kind;
            return true;
        }
    }
    return false;
}

std::string_view BotName(BotKind bot) {
    switch (bot) {
        case BotKind::Random:
            return "random";
        case BotKind::Greedy:
            return "greedy";
        case BotKind::Lookahead:
            return "lookahead";
    }
    return "greedy";
}

SimTap ChooseTap(SimGame& game, BotKind bot, const std::vector<SimTap>& taps, Random& botRandom) {
    if (bot == BotKind::Random) return taps[botRandom.Below(taps.size())];
    if (bot == BotKind::Lookahead) return LookaheadTap(game, taps);
    const bool wantsItems = WantsItems(game.board());
    const SimTap* best = nullptr;
    long bestValue = -1;
    for (const auto& tap : taps) {
        const long value = GreedyValue(game.board(), tap, wantsItems);
        if (value > bestValue) {
            bestValue = value;
            best = &tap;
        }
    }
    return *best;
}

}  // namespace pomerel::sim

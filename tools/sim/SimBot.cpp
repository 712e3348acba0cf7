/*
 * Turns a bot's name into its kind and picks the next tap for the play command, either by a random
 * draw or by scoring each legal tap on the current board.
 */
#include "SimBot.h"

#include "foundation/Random.h"
#include "goals/MissionManager.h"

namespace pomerel::sim {

bool ParseBot(std::string_view name, BotKind& bot) {
    if (name == "random") {
        bot = BotKind::Random;
    } else if (name == "greedy") {
        bot = BotKind::Greedy;
    } else {
        return false;
    }
    return true;
}

// Needs at least one tap in the list. The greedy score is the group size plus a bonus: five blocks
// of a wanted colour score 1005, a lone item 100001. On a tie the earlier tap stays.
SimTap ChooseTap(SimGame& game, BotKind bot, const std::vector<SimTap>& taps, Random& botRandom) {
    if (bot == BotKind::Random) return taps[botRandom.Below(taps.size())];
    Board& board = game.board();
    const SimTap* best = nullptr;
    long bestValue = -1;
    for (const auto& tap : taps) {
        const Cell& cell = *board.GetCell(tap.x, tap.y);
        const std::vector<Cell*>* group = board.FindGroup(cell);
        const long size = group ? static_cast<long>(group->size()) : 1;
        long value = size;
        if (cell.Block && cell.Block->IsItem()) {
            value += 100000;
        } else if (cell.Block && board.GoalLeft(static_cast<MissionType>(cell.Block->ColorIndex)) > 0) {
            value += 1000;
        }
        if (value > bestValue) {
            bestValue = value;
            best = &tap;
        }
    }
    return *best;
}

}  // namespace pomerel::sim

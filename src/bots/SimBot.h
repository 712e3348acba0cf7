#pragma once

#include <string_view>
#include <vector>

#include "bots/SimGame.h"
#include "foundation/Random.h"

namespace pomerel::sim {

enum class BotKind { Random, Greedy, Lookahead };

// Picks one of the legal taps.  The random bot takes any group with equal chance, drawing from its
// own source so that the game's draws are the same whoever taps (a replay makes no draws of its
// own); the greedy bot prefers items, then groups of a colour the goals still ask for, then groups
// that hit obstacles the goals ask for (beside them or covering the group's cells), then larger groups;
// while the goals ask for an obstacle that only power items break, a group that leaves an item.  The lookahead bot plays its best candidates on copies of the game to the end of the move
// and keeps the one that won, or else collected most for the goals, left most items standing, and
// scored most.  A copy carries the game's random source, so the lookahead sees the blocks that will
// fall: it plays better than a player can, and a win it finds is a real game of the level.  Every
// bot is deterministic for a given game.
SimTap ChooseTap(SimGame& game, BotKind bot, const std::vector<SimTap>& taps, Random& botRandom);
bool ParseBot(std::string_view name, BotKind& bot);
std::string_view BotName(BotKind bot);

}  // namespace pomerel::sim

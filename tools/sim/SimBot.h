#pragma once

#include <string_view>
#include <vector>

#include "SimGame.h"
#include "foundation/Random.h"

namespace pomerel::sim {

enum class BotKind { Random, Greedy };

// Picks one of the legal taps.  The random bot takes any group with equal chance, drawing from its
// own source so that the game's draws are the same whoever taps (a replay makes no draws of its
// own); the greedy bot prefers items, then groups of a colour the goals still ask for, then larger
// groups.
SimTap ChooseTap(SimGame& game, BotKind bot, const std::vector<SimTap>& taps, Random& botRandom);
bool ParseBot(std::string_view name, BotKind& bot);

}  // namespace pomerel::sim

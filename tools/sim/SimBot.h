#pragma once

#include <string_view>
#include <vector>

#include "SimGame.h"

namespace pomerel::sim {

enum class BotKind { Random, Greedy };

// Picks one of the legal taps.  The random bot takes any group with equal chance; the greedy bot
// prefers items, then groups of a colour the goals still ask for, then larger groups.
SimTap ChooseTap(SimGame& game, BotKind bot, const std::vector<SimTap>& taps);
bool ParseBot(std::string_view name, BotKind& bot);

}  // namespace pomerel::sim

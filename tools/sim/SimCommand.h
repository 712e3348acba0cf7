#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pomerel::sim {

// What a subcommand gets: its own arguments (after the subcommand's name).
struct SimArgs {
    std::string command;
    std::vector<std::string> args;
};

// Exit codes shared by every subcommand.
constexpr int ExitOk = 0;
constexpr int ExitFailed = 1;  // the input is not what the command needs (reason on stderr)
constexpr int ExitUsage = 2;   // the command line is wrong (usage on stderr)

#define POMEREL_SIM_COMMAND(name, function, arguments, summary) int function(const SimArgs& args);
#include "SimCommandList.h"
#undef POMEREL_SIM_COMMAND

struct SimCommand {
    std::string_view name;
    int (*run)(const SimArgs&);
    std::string_view arguments;
    std::string_view summary;
};

const std::vector<SimCommand>& Commands();
const SimCommand* FindCommand(std::string_view name);

// Prints "usage: pomerel-sim NAME ARGUMENTS" to stderr and returns ExitUsage.
int UsageError(const SimArgs& args);
// Prints "pomerel-sim: NAME: WHAT: REASON" to stderr and returns ExitFailed.
int Failure(const SimArgs& args, std::string_view what, std::string_view reason);

// Reads a number that is the whole of the text (no spaces, no sign for an unsigned one, nothing after).
template <class Number>
bool ParseWhole(std::string_view text, Number& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc{} && end == text.data() + text.size();
}

// The whole file, or nothing with the reason.
std::optional<std::string> ReadFile(const std::string& path, std::string& reason);

}  // namespace pomerel::sim

// pomerel-sim: the game's headless tool.  Shared options come before the subcommand:
//
//     pomerel-sim [--resources DIR] [--seed N] COMMAND ARGS...
#include <iostream>
#include <string>

#include "SimCommand.h"
#include "foundation/Random.h"
#include "level/LevelResources.h"

using namespace pomerel;
using namespace pomerel::sim;

namespace {

// The stream is a parameter because --help prints to stdout and errors print to stderr.
void PrintUsage(std::ostream& out) {
    out << "usage: pomerel-sim [--resources DIR] [--seed N] COMMAND ARGS...\n\ncommands:\n";
    for (const auto& command : Commands()) {
        out << "  " << command.name << ' ' << command.arguments << "\n      " << command.summary << '\n';
    }
    out << "\noptions:\n  --resources DIR  the game's resources folder (default: the source tree's)\n"
           "  --seed N         seed of the random source (default 1)\n";
}

int UsageFailure(std::string_view why) {
    std::cerr << "pomerel-sim: " << why << '\n';
    PrintUsage(std::cerr);
    return ExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
    // Set before the options are read, so that --resources can replace it.
    LevelResources::SetRoot(POMEREL_RESOURCES);
    int i = 1;
    for (; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            PrintUsage(std::cout);
            return ExitOk;
        }
        // The first word without a leading "--" is the subcommand and ends the shared options.
        // Whatever follows, even another --seed, is left to the subcommand.
        if (option.rfind("--", 0) != 0) break;
        if (i + 1 >= argc) return UsageFailure(option + " needs a value");
        // Takes the next word as the value, whatever it looks like, and steps over it.
        const std::string value = argv[++i];
        if (option == "--resources") {
            LevelResources::SetRoot(value);
        } else if (option == "--seed") {
            uint64_t seed = 0;
            if (!ParseWhole(value, seed)) return UsageFailure("--seed needs a whole number");
            // Takes effect before the subcommand runs; if --seed is repeated, the last one counts.
            Random::Main().Seed(seed);
        } else {
            return UsageFailure("unknown option " + option);
        }
    }
    if (i >= argc) return UsageFailure("no command given");
    // The list starts after the subcommand's name and is empty when nothing follows it.
    SimArgs args{argv[i], {argv + i + 1, argv + argc}};
    const SimCommand* command = FindCommand(args.command);
    if (!command) return UsageFailure("unknown command " + args.command);
    // The subcommand's return value becomes the exit code of the process.
    return command->run(args);
}

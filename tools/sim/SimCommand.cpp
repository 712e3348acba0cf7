/*
 * Holds the table of subcommands and the helpers they share for reading input and reporting
 * errors. The table is made by expanding SimCommandList.h, and UsageError looks its argument text
 * up there. The reporting helpers return the exit code, so a command can print and leave in one
 * return statement.
 */
#include "SimCommand.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace pomerel::sim {

const std::vector<SimCommand>& Commands() {
    // Built on the first call and kept until the program ends, so the pointers FindCommand gives
    // out stay valid.
    static const std::vector<SimCommand> commands{
#define POMEREL_SIM_COMMAND(name, function, arguments, summary) {name, &function, arguments, summary},
#include "SimCommandList.h"
#undef POMEREL_SIM_COMMAND
    };
    return commands;
}

const SimCommand* FindCommand(std::string_view name) {
    for (const auto& command : Commands()) {
        if (command.name == name) return &command;
    }
    return nullptr;
}

int UsageError(const SimArgs& args) {
    const SimCommand* command = FindCommand(args.command);
    std::cerr << "usage: pomerel-sim " << args.command;
    if (command && !command->arguments.empty()) std::cerr << ' ' << command->arguments;
    std::cerr << '\n';
    return ExitUsage;
}

int Failure(const SimArgs& args, std::string_view what, std::string_view reason) {
    std::cerr << "pomerel-sim: " << args.command << ": " << what << ": " << reason << '\n';
    return ExitFailed;
}

std::optional<std::string> ReadFile(const std::string& path, std::string& reason) {
    std::error_code ec;
    // Tested first because some systems let a folder be opened as a stream and fail only on
    // reading.
    if (std::filesystem::is_directory(path, ec)) {
        reason = "is a folder, not a file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        reason = std::strerror(errno);
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file does not set bad, so it comes back as an empty string.
    if (in.bad()) {
        reason = "cannot be read";
        return std::nullopt;
    }
    return std::move(text).str();
}

}  // namespace pomerel::sim

#pragma once

// Runs the real pomerel-sim of this build with the arguments and gathers its exit status and what it
// printed, for the tests that check the simulator as a level designer uses it.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace pomerel::test {

struct SimOutput {
    int status = -1;
    std::string text;
};

// stderr joins the output unless `quiet`; a run that does not end within `limit` seconds (a minute
// unless a test plays many levels) is a hang, stopped by `timeout` with status 124.
inline SimOutput RunSim(const std::string& arguments, bool quiet = false, int limit = 60) {
    const std::string command = "timeout " + std::to_string(limit) + " " + std::string(POMEREL_BINARY_DIR) +
                                "/tools/sim/pomerel-sim " +
                                arguments + (quiet ? " 2>/dev/null" : " 2>&1");
    SimOutput out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    std::array<char, 4096> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) out.text.append(buffer.data(), n);
    const int status = pclose(pipe);
    out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

}  // namespace pomerel::test

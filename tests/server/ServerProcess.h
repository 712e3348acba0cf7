#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace pomerel::test {

// The real pomerel-server, started on a free loopback port with its own data folder, stopped
// (SIGTERM, then waited for) when the object goes away.
class ServerProcess {
public:
    ServerProcess(std::string db, std::filesystem::path dataDir, std::vector<std::string> extraArgs = {});
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int Port() const { return port_; }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
    bool Running() const;
    // Ends the server at once (SIGKILL, as a crash or a lost machine would), then waits for it.
    void Kill();

    // Runs "pomerel-server admin <words>" on the same database; its exit code (and what it printed).
    int Admin(const std::vector<std::string>& words, std::string* output = nullptr) const;

    static std::filesystem::path Binary();

private:
    std::string db_;
    std::filesystem::path dataDir_;
    int pid_ = -1;
    int port_ = -1;
};

}  // namespace pomerel::test

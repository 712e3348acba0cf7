#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/HttpServer.h"

namespace pomerel::server {

// The command line of pomerel-server.
struct ServerOptions {
    HttpSettings http;
    std::string portFile;
    std::string db;  // empty: sqlite:<dataDir>/pomerel.db
    std::string dataDir = ".";
    std::string keyFile;       // empty: <dataDir>/pomerel-server.key
    std::string remoteConfig;  // empty: <dataDir>/remote-config.json
    // "admin grant 17", "admin list": the words after "admin".
    std::vector<std::string> adminWords;
    bool help = false;

    // Nothing (and the reason in error) when the command line is not understood.
    static std::optional<ServerOptions> Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();

    std::string DatabaseUrl() const;
    std::string KeyFilePath() const;
    std::string RemoteConfigPath() const;
};

}  // namespace pomerel::server

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/HttpSettings.h"

namespace pomerel::server {

// The command line of pomerel-server.
struct ServerOptions {
    HttpSettings http;
    std::string portFile;
    std::string db;            // empty: sqlite:<DataDir()>/pomerel.db
    std::string dataDir;       // empty: see DataDir()
    std::string keyFile;       // empty: <DataDir()>/pomerel-server.key
    std::string remoteConfig;  // empty: <DataDir()>/remote-config.json
    std::string storeKeyFile;  // empty: <DataDir()>/sandbox-store.key
    std::string storeFail = "none";  // what the sandbox store fails: none, connect, purchase, restore
    // "admin grant 17", "admin list": the words after "admin".
    std::vector<std::string> adminWords;
    bool help = false;

    // Nothing (and the reason in error) when the command line is not understood.
    static std::optional<ServerOptions> Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();

    // The folder of the server's own files: --data-dir; else the folder of the SQLite file that
    // --db names; else $XDG_DATA_HOME/pomerel-server, or ~/.local/share/pomerel-server without it.
    // Never the working folder by default, so a server started in a checkout leaves nothing in it.
    // Empty (and the reason in error) when there is no home folder to find it in.
    std::string DataDir(std::string& error) const;
    std::string DatabaseUrl() const;
    std::string KeyFilePath() const;
    std::string RemoteConfigPath() const;
    std::string StoreKeyFilePath() const;
};

}  // namespace pomerel::server

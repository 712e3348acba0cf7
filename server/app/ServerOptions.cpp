/*
 * Turns the command line into a ServerOptions and works out where the server's own files live.
 * Parse walks the words once from left to right; its helpers value and count move the loop's index
 * past what they consume, and the first mistake ends the walk with the reason in error. The path
 * getters work out their defaults anew on each call and drop DataDir's reason for failing, so
 * DataDir has to be called and checked once before them, as main does.
 */
#include "app/ServerOptions.h"

#include <pwd.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>

#include "core/SandboxStore.h"

namespace pomerel::server {

namespace {

// The whole text must be the number: "12x" stops at the x and fails, and so do an empty text, a
// leading space or a "+". out may already hold the parsed number when the range test fails, so use
// it only on true.
bool ParseCount(const std::string& text, long min, long max, long& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && out >= min && out <= max;
}

}  // namespace

const char* ServerOptions::Usage() {
    return "usage: pomerel-server [--host H] [--port P] [--port-file F] [--db sqlite:PATH|postgresql://...]\n"
           "                      [--data-dir D] [--key-file F] [--remote-config F] [--threads N] [--queue "
           "N]\n"
           "                      [--max-connections N] [--read-timeout S] [--keep-alive S]\n"
           "                      [--store-key-file F] [--store-fail none|connect|purchase|restore]\n"
           "       pomerel-server admin grant|revoke <userID>|--social-id <id> [--db ...] [--data-dir D]\n"
           "       pomerel-server admin list [--db ...] [--data-dir D]\n"
           "       pomerel-server admin import-levels <folder> [--db ...] [--data-dir D]\n"
           "       pomerel-server admin report levels [--from N] [--to M] [--db ...] [--data-dir D]\n";
}

// An option given twice keeps its last value, while admin words add up in order.
std::optional<ServerOptions> ServerOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    ServerOptions options;
    bool admin = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Steps i onto the value, so the loop's own ++i lands on the next option. The value is
        // taken whatever it looks like: "--host --port" sets the host to "--port".
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        // The range is checked before callers cast the number, so each max must fit the type of
        // the field it ends up in.
        auto count = [&](long min, long max, long& out) {
            std::string text;
            if (!value(text)) return false;
            if (!ParseCount(text, min, max, out)) {
                error = arg + " must be a number from " + std::to_string(min) + " to " + std::to_string(max);
                return false;
            }
            return true;
        };
        long number = 0;
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--host") {
            if (!value(options.http.host)) return std::nullopt;
        } else if (arg == "--port") {
            // 0 is allowed and leaves the choice of port to the system; Bind returns the one it
            // got.
            if (!count(0, 65535, number)) return std::nullopt;
            options.http.port = static_cast<int>(number);
        } else if (arg == "--port-file") {
            if (!value(options.portFile)) return std::nullopt;
        } else if (arg == "--db") {
            if (!value(options.db)) return std::nullopt;
        } else if (arg == "--data-dir") {
            if (!value(options.dataDir)) return std::nullopt;
        } else if (arg == "--key-file") {
            if (!value(options.keyFile)) return std::nullopt;
        } else if (arg == "--remote-config") {
            if (!value(options.remoteConfig)) return std::nullopt;
        } else if (arg == "--store-key-file") {
            if (!value(options.storeKeyFile)) return std::nullopt;
        } else if (arg == "--store-fail") {
            if (!value(options.storeFail)) return std::nullopt;
            // Refused here because main dereferences the result of this same lookup without
            // testing it.
            if (!SandboxStore::FailFromName(options.storeFail)) {
                error = "--store-fail must be none, connect, purchase or restore";
                return std::nullopt;
            }
        } else if (arg == "--threads") {
            if (!count(1, 1024, number)) return std::nullopt;
            options.http.threads = static_cast<size_t>(number);
        } else if (arg == "--queue") {
            // Still accepted for older scripts.  Requests no longer wait in a queue of the server's
            // own: one is read only when a thread is free to serve it (HttpListener).
            if (!count(1, 65536, number)) return std::nullopt;
        } else if (arg == "--max-connections") {
            if (!count(1, 1000000, number)) return std::nullopt;
            options.http.maxConnections = static_cast<size_t>(number);
        } else if (arg == "--read-timeout") {
            if (!count(1, 3600, number)) return std::nullopt;
            options.http.readTimeoutSeconds = static_cast<int>(number);
            // One option sets both limits: "--read-timeout 10" gives the client 10 seconds to send
            // and 10 to take the answer.
            options.http.writeTimeoutSeconds = static_cast<int>(number);
        } else if (arg == "--keep-alive") {
            if (!count(1, 3600, number)) return std::nullopt;
            options.http.keepAliveSeconds = static_cast<int>(number);
        } else if (arg == "admin" && i == 0) {
            // Counts only as the very first word; "--port 80 admin" ends as an unknown option.
            admin = true;
        } else if (admin && (arg == "--social-id" || arg == "--from" || arg == "--to" || arg.rfind("--", 0) != 0)) {
            // Options known above are taken before this branch, so "admin list --db X" leaves just
            // "list" here and X in db. The values of --social-id, --from and --to arrive as plain
            // words of their own; any other word starting with "--" is refused.
            options.adminWords.push_back(arg);
        } else {
            error = "unknown option " + arg;
            return std::nullopt;
        }
    }
    // main chooses admin mode by adminWords not being empty, so without this test a bare "admin"
    // would start the server.
    if (admin && options.adminWords.empty()) {
        error = "admin needs a command (grant, revoke or list)";
        return std::nullopt;
    }
    return options;
}

std::string ServerOptions::DataDir(std::string& error) const {
    namespace fs = std::filesystem;
    if (!dataDir.empty()) return dataDir;
    // A PostgreSQL URL names no local folder, so it goes on to the home lookup below.
    const bool postgres = db.rfind("postgresql://", 0) == 0 || db.rfind("postgres://", 0) == 0;
    if (!db.empty() && !postgres) {
        // "sqlite:/srv/p/game.db" loses its 7-character scheme and gives "/srv/p"; a bare
        // "game.db" has no parent and gives ".".
        const fs::path file = db.rfind("sqlite:", 0) == 0 ? db.substr(7) : db;
        return file.has_parent_path() ? file.parent_path().string() : ".";
    }
    // Only an absolute XDG_DATA_HOME counts; a relative one is to be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return (fs::path(xdg) / "pomerel-server").string();
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset, which sends the lookup to the user database.
    std::string homeDir = home && home[0] != '\0' ? home : "";
    if (homeDir.empty()) {
        // getpwuid returns null when the user has no entry, and otherwise points to storage that a
        // later call may overwrite, so the folder is copied at once.
        const passwd* user = getpwuid(getuid());
        if (user && user->pw_dir) homeDir = user->pw_dir;
    }
    if (homeDir.empty()) {
        // An empty result can only mean failure, as each of the other returns gives a non-empty
        // path.
        error = "no home folder for the server's files: give --data-dir";
        return {};
    }
    return (fs::path(homeDir) / ".local" / "share" / "pomerel-server").string();
}

// --db is passed on as written, scheme or not. Without it, "--data-dir /srv/p" gives
// "sqlite:/srv/p/pomerel.db".
std::string ServerOptions::DatabaseUrl() const {
    if (!db.empty()) return db;
    std::string error;
    return "sqlite:" + (std::filesystem::path(DataDir(error)) / "pomerel.db").string();
}

// A path given with --key-file is not joined to the data folder. The default follows the database:
// "--db sqlite:/srv/p/game.db" puts the key at "/srv/p/pomerel-server.key".
std::string ServerOptions::KeyFilePath() const {
    std::string error;
    return keyFile.empty() ? (std::filesystem::path(DataDir(error)) / "pomerel-server.key").string()
                           : keyFile;
}

std::string ServerOptions::RemoteConfigPath() const {
    std::string error;
    return remoteConfig.empty() ? (std::filesystem::path(DataDir(error)) / "remote-config.json").string()
                                : remoteConfig;
}

}  // namespace pomerel::server

namespace pomerel::server {

// A file apart from KeyFilePath's, since the store signs its receipts with a key of its own.
std::string ServerOptions::StoreKeyFilePath() const {
    std::string error;
    return storeKeyFile.empty() ? (std::filesystem::path(DataDir(error)) / "sandbox-store.key").string()
                                : storeKeyFile;
}

}  // namespace pomerel::server

#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "core/Reply.h"

namespace pomerel::server {

// The remote-configuration document an operator edits.  Written with the game's defaults when the
// file is missing; read again whenever the file changes; a document that is not JSON or gives a
// known key the wrong type is refused (logged) and the last good one stays in service.
class RemoteConfig {
public:
    explicit RemoteConfig(std::filesystem::path file);

    // GET /config/remote
    Reply Serve();

    // The level changes in force, as the game reads them from the document: "STAGES" (each level as
    // the compact text the game keeps of it) and "STAGE_MOVES".
    struct LevelChanges {
        std::map<std::string, std::string> stages;
        std::map<std::string, int64_t> moves;
    };
    LevelChanges Levels();

    static std::string DefaultDocument();
    // Nothing when the document is good, else why not.
    static std::optional<std::string> Problem(const std::string& text);

private:
    void ReloadIfChanged();

    std::filesystem::path file_;
    std::mutex lock_;
    std::filesystem::file_time_type seenTime_{};
    uintmax_t seenSize_ = 0;
    bool seen_ = false;
    std::string document_;
    std::string etag_;
};

}  // namespace pomerel::server

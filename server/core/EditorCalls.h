#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/Credentials.h"
#include "core/Reply.h"
#include "core/Storage.h"

namespace pomerel::server {

// The level editor's calls: the level list, one level, and saving a level.  Administrators only;
// the mark is read from storage on every call, so a revoked administrator is refused at once.
class EditorCalls {
public:
    static constexpr int kMaxLevel = 2001;
    // Reads a level text the way the game does; nothing when it is a level, else the reason.
    using LevelCheck = std::function<std::optional<std::string>(std::string_view text)>;

    EditorCalls(Storage& storage, const Credentials& credentials, LevelCheck check)
        : storage_(storage), credentials_(credentials), check_(std::move(check)) {}

    Outcome LoadLevelList(const nlohmann::json& request);
    Outcome LoadStage(const nlohmann::json& request);
    Outcome SaveStage(const nlohmann::json& request);

    // The list entry of a level object ({"id":…,"isHard":…,"missions":…}), or nothing with why.
    static std::optional<nlohmann::ordered_json> ListEntry(const nlohmann::ordered_json& level,
                                                           std::string& why);

private:
    std::variant<int64_t, Failure> Administrator(const nlohmann::json& request);

    Storage& storage_;
    const Credentials& credentials_;
    LevelCheck check_;
};

}  // namespace pomerel::server

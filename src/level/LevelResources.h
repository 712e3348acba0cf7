#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pomerel {

// The read-only store of the game's text resources: resource "Levels/level_3" is the file
// <root>/Levels/level_3.txt.  The program sets the root at start (the game and the tools pass a
// path; tests use the source tree's resources folder).
class LevelResources {
public:
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();

    // The text of the resource, or nothing when it does not exist or cannot be read.  Names are
    // relative and may not climb out of the root.
    static std::optional<std::string> ReadText(std::string_view name);

    // "Levels/level_{level}" and "Levels/list".
    static std::string LevelName(int level);
    static constexpr std::string_view ListName = "Levels/list";
};

}  // namespace pomerel

#pragma once

#include <filesystem>
#include <string_view>

namespace pomerel {

// Where the game's packaged resources (Sprites/, Sounds/, Levels/) live.  The build sets the default
// to the source tree's resources/ folder; the app may point it elsewhere.
class Resources {
public:
    static const std::filesystem::path& Root();
    static void SetRoot(std::filesystem::path root);
    // Root() / relative.
    static std::filesystem::path Path(std::string_view relative);
};

}  // namespace pomerel

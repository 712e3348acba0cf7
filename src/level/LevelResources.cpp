/*
 * Finds and reads text resources below one root folder shared by the whole program. ReadText
 * refuses a name that is not plain before it builds the path, then returns the file's bytes
 * unchanged. The root has no lock, so set it before other threads read.
 */
#include "level/LevelResources.h"

#include <fstream>
#include <sstream>

namespace pomerel {

namespace {

std::filesystem::path& RootSlot() {
    static std::filesystem::path root = "resources";
    return root;
}

// A resource name is a relative path of plain parts: no root, no "..", nothing empty.
bool IsPlainName(std::string_view name) {
    if (name.empty()) return false;
    const std::filesystem::path path{std::string(name)};
    if (path.has_root_path()) return false;
    for (const auto& part : path) {
        // A trailing slash, as in "Levels/", gives an empty last part and is refused here.
        if (part == ".." || part == "." || part.empty()) return false;
    }
    return true;
}

}  // namespace

void LevelResources::SetRoot(std::filesystem::path root) {
    RootSlot() = std::move(root);
}

const std::filesystem::path& LevelResources::Root() {
    return RootSlot();
}

std::optional<std::string> LevelResources::ReadText(std::string_view name) {
    if (!IsPlainName(name)) return std::nullopt;
    const auto file = RootSlot() / (std::string(name) + ".txt");
    // With an error code the check reports failure as false instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

std::string LevelResources::LevelName(int level) {
    return "Levels/level_" + std::to_string(level);
}

}  // namespace pomerel

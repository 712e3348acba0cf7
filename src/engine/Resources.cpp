/*
 * Holds the resource root in one static, starting from POMEREL_RESOURCES, and joins relative paths
 * to it.
 */
#include "engine/Resources.h"

namespace pomerel {
namespace {
// Created on first call, whatever the order of static initialisation.
std::filesystem::path& RootSlot() {
    static std::filesystem::path root = POMEREL_RESOURCES;
    return root;
}
}  // namespace

const std::filesystem::path& Resources::Root() {
    return RootSlot();
}
void Resources::SetRoot(std::filesystem::path root) {
    RootSlot() = std::move(root);
}
std::filesystem::path Resources::Path(std::string_view relative) {
    return RootSlot() / relative;
}

}  // namespace pomerel

/*
 * Maps names to lists of factories; a single template is a list of one, reached by the default
 * index 0.
 */
#include "screens/meta/PrefabPool.h"

#include "foundation/Log.h"

namespace pomerel {

void PrefabPool::Register(std::string name, Factory factory) {
    // Registering a name again replaces its whole list.
    templates_[std::move(name)] = {std::move(factory)};
}

void PrefabPool::RegisterList(std::string name, std::vector<Factory> factories) {
    templates_[std::move(name)] = std::move(factories);
}

size_t PrefabPool::ListSize(std::string_view name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? 0 : it->second.size();
}

std::unique_ptr<Node> PrefabPool::Create(std::string_view name, size_t index) {
    auto it = templates_.find(name);
    if (it == templates_.end() || index >= it->second.size() || !it->second[index]) {
        // emplace reports true only on the first insertion, so repeated requests for one name log
        // once.
        if (reported_.emplace(name).second) Log::Error(Log::Text("No template : ", name));
        return nullptr;
    }
    return it->second[index]();
}

}  // namespace pomerel

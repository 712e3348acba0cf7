#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Node.h"
#include "foundation/KelSingleton.h"

namespace pomerel {

// The display templates of the game by name (POPUP_EXIT, BLOCK_NORMAL, EFFECT_BLOCKS, ...): each is a
// function that builds the nodes.  Lists hold one template per entry (EFFECT_BLOCKS by colour).
// The screens register their templates; asking for a missing one logs its name once.
class PrefabPool : public KelSingleton<PrefabPool> {
    friend class KelSingleton<PrefabPool>;

public:
    using Factory = std::function<std::unique_ptr<Node>()>;

    void Register(std::string name, Factory factory);
    void RegisterList(std::string name, std::vector<Factory> factories);
    bool Has(std::string_view name) const { return templates_.contains(name); }
    size_t ListSize(std::string_view name) const;
    // A fresh copy of the template (entry `index` of a list), or nullptr.
    std::unique_ptr<Node> Create(std::string_view name, size_t index = 0);

private:
    PrefabPool() = default;
    std::map<std::string, std::vector<Factory>, std::less<>> templates_;
    std::set<std::string, std::less<>> reported_;
};

}  // namespace pomerel

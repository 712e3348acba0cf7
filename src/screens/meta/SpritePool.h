#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/KelSingleton.h"

namespace pomerel {

// The game's pictures by field name (blockNormal, cellBorder, missions, ...), each field one picture
// or a list (by colour, by outline shape, by mission type).  The values are sprite names of
// resources/Sprites/.  The pool starts with every picture drawn so far; screens may add more.
class SpritePool : public KelSingleton<SpritePool> {
    friend class KelSingleton<SpritePool>;

public:
    void Set(std::string field, std::vector<std::string> sprites);
    // The sprite name of entry `index` of the field; empty (and logged once) when there is none.
    const std::string& Get(std::string_view field, size_t index = 0);
    // Lists indexed by colour 1..6 use entry colour - 1.
    const std::string& ByColor(std::string_view field, int color) {
        return Get(field, static_cast<size_t>(color > 0 ? color - 1 : 0));
    }
    size_t Count(std::string_view field) const;
    // Every sprite name the pool refers to.
    std::vector<std::string> AllSprites() const;

private:
    SpritePool();
    std::map<std::string, std::vector<std::string>, std::less<>> fields_;
    std::set<std::string, std::less<>> reported_;
    std::string none_;
};

}  // namespace pomerel

/*
 * Maps field names to lists of sprite names, filled with defaults by the constructor and
 * replaceable one field at a time. Lookups go by field and position and hand back references into
 * the stored lists, while failed lookups are remembered so each is logged once.
 */
#include "screens/meta/SpritePool.h"

#include "foundation/Log.h"

namespace pomerel {
namespace {
std::vector<std::string> PerColor(const std::string& prefix) {
    std::vector<std::string> out;
    // Names count from 1 but entries from 0, so colour 3 of "block_" is "block_3" at index 2.
    for (int c = 1; c <= 6; ++c) out.push_back(prefix + std::to_string(c));
    return out;
}
}  // namespace

SpritePool::SpritePool() {
    // Blocks by colour 1..6: the plain block, its pale "empty" form, and the three hint pictures a
    // block shows when its group is big enough to leave a rocket, a bomb or a rainbow.
    fields_["blockNormal"] = PerColor("block_");
    fields_["blockEmpty"] = PerColor("block_empty_");
    fields_["blockNormalRocket"] = PerColor("block_hint_rocket_");
    fields_["blockNormalBomb"] = PerColor("block_hint_bomb_");
    fields_["blockNormalRainbow"] = PerColor("block_hint_rainbow_");
    fields_["blockRainbow"] = PerColor("rainbow_");
    fields_["itemRocketH"] = {"item_rocket_h"};
    fields_["itemRocketV"] = {"item_rocket_v"};
    fields_["itemBomb"] = {"item_bomb"};
    std::vector<std::string> borders;
    for (int b = 0; b < 15; ++b) borders.push_back("border_" + std::to_string(b));
    fields_["cellBorder"] = borders;  // indexed by the outline shape
    fields_["cell"] = {"cell"};
    fields_["coin"] = {"coin"};
    fields_["star"] = {"star", "star_empty"};
    fields_["popupFrame"] = {"popup_frame"};
    fields_["buttons"] = {"button_green", "button_orange", "button_blue", "button_close"};
}

// Replaces the field's whole list rather than adding to it, so references that Get returned for
// that field must not be kept across this call.
void SpritePool::Set(std::string field, std::vector<std::string> sprites) {
    fields_[std::move(field)] = std::move(sprites);
}

const std::string& SpritePool::Get(std::string_view field, size_t index) {
    auto it = fields_.find(field);
    if (it == fields_.end() || index >= it->second.size()) {
        // The set insertion succeeds only the first time, so asking for "star" entry 2 every frame
        // logs once, under the key "star#2".
        if (reported_.emplace(Log::Text(field, "#", index)).second) {
            Log::Error(Log::Text("No sprite in pool : ", field, " ", index));
        }
        // The result is a reference, so the empty name has to live in a member rather than a
        // temporary.
        return none_;
    }
    return it->second[index];
}

// An unknown field counts as 0 and is not logged, unlike in Get.
size_t SpritePool::Count(std::string_view field) const {
    auto it = fields_.find(field);
    return it == fields_.end() ? 0 : it->second.size();
}

std::vector<std::string> SpritePool::AllSprites() const {
    std::vector<std::string> out;
    // The order follows the sorted field names, and a sprite listed under two fields appears
    // twice.
    for (const auto& [field, sprites] : fields_) out.insert(out.end(), sprites.begin(), sprites.end());
    return out;
}

}  // namespace pomerel

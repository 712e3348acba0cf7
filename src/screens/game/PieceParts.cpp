#include "screens/game/PieceParts.h"

#include <algorithm>

#include "obstacles/CarrotFarm.h"
#include "obstacles/GrapeBox.h"
#include "obstacles/LargeTree.h"
#include "obstacles/ToyBox.h"

namespace pomerel {

namespace {

int Clamped(int value, int low, int high) {
    return std::clamp(value, low, high);
}

// A box of coloured parts from its picture entry: parts × 1000 (0 for the grape box's four), then
// colour × 100 and the parts left for a solid box, or the parts still on it as bits for a mixed one.
PieceParts Box(int entry, const char* body, const char* partPrefix, float partSize, int defaultParts,
               const std::vector<int>& mixedColors, Vector2 (*offset)(int parts, int index)) {
    const int parts = entry / 1000 ? entry / 1000 : defaultParts;
    const int rest = entry % 1000;
    const bool solid = rest >= 100;
    PieceParts look{body, {}, PieceParts::Going::Pop};
    for (int i = 0; i < parts; ++i) {
        const int color = solid ? Clamped(rest / 100, 1, 6) : mixedColors[static_cast<size_t>(i)];
        const bool shown = solid ? i < rest % 100 : (rest >> i & 1) != 0;
        look.parts.push_back({partPrefix + std::to_string(color), offset(parts, i), {partSize, partSize}, shown});
    }
    return look;
}

Vector2 ToyAt(int parts, int index) {
    return ToyBox::ToyOffset(parts, index);
}

Vector2 GrapeAt(int, int index) {
    return GrapeBox::GrapeOffset(index);
}

}  // namespace

std::optional<PieceParts> PieceParts::Of(std::string_view modelSprite, int entry) {
    if (modelSprite == "obstacleToyBox")
        return Box(entry, "game/toy_box", "game/toy_", 38, 4, {1, 2, 3, 4, 5}, ToyAt);
    if (modelSprite == "obstacleGraph")
        return Box(entry, "game/grape_box", "game/grape_", 24, 4, {1, 3, 5, 6}, GrapeAt);
    if (modelSprite == "obstacleTreeL") {
        // The tree itself thins with each hit; a monkey jumps off at each of the first two.
        const int health = Clamped(entry, 1, 3);
        return PieceParts{"game/tree_l_" + std::to_string(health),
                          {{"game/monkey", LargeTree::kMonkey1, {30, 30}, health >= 3},
                           {"game/monkey", LargeTree::kMonkey2, {30, 30}, health >= 2}},
                          Going::Jump};
    }
    if (modelSprite == "obstacleCarrotFarm") {
        PieceParts look{"game/carrot_farm", {}, Going::Pull};
        for (int i = 0; i < CarrotFarm::kCarrots; ++i)
            look.parts.push_back({"game/carrot", CarrotFarm::CarrotOffset(i), {28, 42}, (entry >> i & 1) != 0});
        return look;
    }
    if (modelSprite == "obstacleTractor" || modelSprite == "obstacleTractorGauge") {
        // The body by colour and gauge; the wheels turn on their own when it drives.
        std::string body;
        if (modelSprite == "obstacleTractor") {
            body = "game/tractor_" + std::to_string(Clamped(entry, 1, 6)) + "_0";
        } else {
            const int e = entry >= 1 && entry <= 30 ? entry - 1 : 0;
            body = "game/tractor_" + std::to_string(e / 5 + 1) + "_" + std::to_string(e % 5);
        }
        return PieceParts{body,
                          {{"game/tractor_wheel", {-36, -18}, {26, 26}, true},
                           {"game/tractor_wheel", {30, -15}, {34, 34}, true}},
                          Going::Pop};
    }
    return std::nullopt;
}

}  // namespace pomerel

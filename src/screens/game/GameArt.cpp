#include "screens/game/GameArt.h"

#include <vector>

#include "level/LevelEnumNames.h"

#include "screens/meta/SpritePool.h"

namespace pomerel::GameArt {

Color BlockColor(int colorIndex) {
    switch (colorIndex) {
        case 1:
            return Color::Bytes(255, 90, 110);
        case 2:
            return Color::Bytes(74, 168, 255);
        case 3:
            return Color::Bytes(95, 220, 106);
        case 4:
            return Color::Bytes(255, 210, 63);
        case 5:
            return Color::Bytes(183, 123, 255);
        case 6:
            return Color::Bytes(255, 154, 69);
        default:
            return Color::White();
    }
}

namespace {
std::string Colored(const char* prefix, int entry) {
    const int c = entry >= 1 && entry <= 6 ? entry : 1;
    return std::string("game/") + prefix + std::to_string(c);
}
}  // namespace

std::string SpriteFor(std::string_view modelSprite, int entry) {
    if (modelSprite == "block") return entry < 1 ? "game/block_empty" : Colored("block_", entry);
    if (modelSprite == "blockEmpty") return "game/block_empty";
    if (modelSprite == "blockHintRocket") return Colored("hint_rocket_", entry);
    if (modelSprite == "blockHintBomb") return Colored("hint_bomb_", entry);
    if (modelSprite == "blockHintRainbow") return Colored("hint_rainbow_", entry);
    if (modelSprite == "rainbow") return Colored("rainbow_", entry);
    if (modelSprite == "obstacleBox")
        return "game/box_" + std::to_string(entry >= 1 && entry <= 3 ? entry : 1);
    return {};
}

std::string ItemSprite(ItemType type, int colorIndex) {
    switch (type) {
        case ItemType::None:
            return SpriteFor("block", colorIndex);
        case ItemType::RocketH:
            return "game/rocket_h";
        case ItemType::RocketV:
            return "game/rocket_v";
        case ItemType::Bomb:
            return "game/bomb";
        default:
            return SpriteFor("rainbow", colorIndex);
    }
}

std::string MissionSprite(MissionType type) {
    const int value = static_cast<int>(type);
    if (value >= 1 && value <= 6) return Colored("block_", value);
    switch (type) {
        case MissionType::Box:
            return "game/box_1";
        case MissionType::Bubble:
            return "game/bubble";
        default:
            return "game/disc";
    }
}

std::string MissionLabel(MissionType type, int count) {
    static const char* colours[] = {"red", "blue", "green", "yellow", "purple", "orange"};
    const int value = static_cast<int>(type);
    std::string what;
    if (value >= 1 && value <= 6) {
        what = std::string(colours[value - 1]) + " blocks";
    } else if (type == MissionType::Box) {
        what = "boxes";
    } else if (type == MissionType::Bubble) {
        what = "bubbles";
    } else {
        what = std::string(NameOf(type));
    }
    return std::to_string(count) + " " + what;
}

void RegisterSprites() {
    SpritePool& pool = SpritePool::Instance();
    std::vector<std::string> missions;
    for (int type = 1; type <= 60; ++type) missions.push_back(MissionSprite(static_cast<MissionType>(type)));
    pool.Set("missions", missions);
    pool.Set("gameBlockNormal", {"game/block_1", "game/block_2", "game/block_3", "game/block_4",
                                 "game/block_5", "game/block_6"});
    pool.Set("gameItems", {"game/rocket_h", "game/rocket_v", "game/bomb"});
}

}  // namespace pomerel::GameArt

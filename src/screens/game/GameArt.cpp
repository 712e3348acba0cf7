/*
 * Turns the board's picture names, item types and goal types into sprite names, and goals into
 * translated text. SpriteFor is the centre: ItemSprite goes through it for blocks and rainbows,
 * and a name it does not handle is passed on to OwnKindSprite. Entries out of range mostly fall
 * back to a default picture instead of failing. The functions keep no state of their own;
 * RegisterSprites alone writes to a shared place, filling SpritePool's lists partly from
 * MissionSprite.
 */
#include "screens/game/GameArt.h"

#include <vector>

#include "level/LevelEnumNames.h"

#include "foundation/Translate.h"
#include "screens/meta/SpritePool.h"

namespace pomerel::GameArt {

// Indices 1 to 6 run red, yellow, green, blue, purple, orange, the same order as the words in
// MissionLabel and the numbers in the block sprite names. Reordering one means reordering them
// all.
Color BlockColor(int colorIndex) {
    // The fills of the house colours (docs/engine.md), so glows and sparks match the blocks.
    switch (colorIndex) {
        case 1:
            return Color::Bytes(0xF2, 0x47, 0x5C);
        case 2:
            return Color::Bytes(0xFF, 0xC9, 0x3C);
        case 3:
            return Color::Bytes(0x5B, 0xCB, 0x4B);
        case 4:
            return Color::Bytes(0x3F, 0xA3, 0xF0);
        case 5:
            return Color::Bytes(0xA4, 0x62, 0xE6);
        case 6:
            return Color::Bytes(0xFF, 0x8A, 0x2B);
        default:
            return Color::White();
    }
}

Color CellShade(int x, int y) {
    // One cell picture for the whole board; every other cell is a shade deeper, a soft checker.
    return (x + y) % 2 ? Color::White() : Color::Bytes(232, 222, 250);
}

Color OutlineRim() {
    return Color::White();
}

Color OutlineLine() {
    return Color::Bytes(0x4B, 0x2E, 0x83);
}

namespace {
// Appends a colour number that is kept within 1 to 6: entry 4 ends in "4", while 0 and 7 both end
// in "1". Callers can therefore pass a model's entry on unchecked.
std::string Colored(const char* prefix, int entry) {
    const int c = entry >= 1 && entry <= 6 ? entry : 1;
    return std::string(prefix) + std::to_string(c);
}
}  // namespace

// What `entry` means depends on the name: a colour for blocks, a stage for boxes, colour and fill
// together for the tractor gauge. Names are compared whole, so at most one test matches and their
// order is free. For "block", entry 0 gives "block_empty_1", but 7 gives "block_1", because only
// entries below 1 take the empty picture and Colored replaces the rest that are out of range.
std::string SpriteFor(std::string_view modelSprite, int entry) {
    // Blocks, hints, rainbows and items are the engine's pictures (resources/Sprites/); only the
    // obstacles are the level screen's own (resources/Sprites/game/).
    if (modelSprite == "block") return entry < 1 ? Colored("block_empty_", 1) : Colored("block_", entry);
    if (modelSprite == "blockEmpty") return Colored("block_empty_", entry);
    if (modelSprite == "blockHintRocket") return Colored("block_hint_rocket_", entry);
    if (modelSprite == "blockHintBomb") return Colored("block_hint_bomb_", entry);
    if (modelSprite == "blockHintRainbow") return Colored("block_hint_rainbow_", entry);
    if (modelSprite == "rainbow") return Colored("rainbow_", entry);
    if (modelSprite == "obstacleBox")
        return "game/box_" + std::to_string(entry >= 1 && entry <= 3 ? entry : 1);
    if (modelSprite == "obstacleBalloonNestSleep") return "game/balloon_nest_sleep";
    // The plain obstacles' stages: the entry a model asks for, or its one picture (0).
    if (modelSprite == "obstacleColorBox") return Colored("game/box_colored_", entry);
    // Below 1 the balloon has no colour and uses the picture without a number; above 6 Colored
    // turns it into colour 1.
    if (modelSprite == "obstacleBalloon")
        return entry >= 1 ? Colored("game/balloon_", entry) : "game/balloon";
    // Out of range means stage 0 here, and likewise for the gift box and the seal, whereas
    // "obstacleBox" falls back to 1.
    if (modelSprite == "obstacleChickEgg")
        return "game/chick_egg_" + std::to_string(entry >= 1 && entry <= 3 ? entry : 0);
    if (modelSprite == "obstacleGiftBox")
        return "game/gift_box_" + std::to_string(entry >= 1 && entry <= 2 ? entry : 0);
    if (modelSprite == "obstaclePopCorn") return "game/pop_corn";
    if (modelSprite == "obstacleSeal")
        return "game/seal_" + std::to_string(entry >= 1 && entry <= 3 ? entry : 0);
    if (modelSprite == "obstacleBrocoli") return "game/brocoli";
    if (modelSprite == "obstacleCornCan") return "game/corn_can_open";
    // The covers of one or two layers: the two-layer look while two are left.
    if (modelSprite == "obstacleMetalJail") return entry == 2 ? "game/metal_jail_2" : "game/metal_jail_1";
    if (modelSprite == "obstacleVine") return entry == 2 ? "game/vine_2" : "game/vine_1";
    // The tractor by colour with an empty gauge; its gauge entries run colour by colour, five fills
    // each (empty, a quarter, ..., full).
    if (modelSprite == "obstacleTractor") return Colored("game/tractor_", entry) + "_0";
    // Entries count from 1, so one is taken off before dividing. Entry 13 gives e = 12, colour 12
    // / 5 + 1 = 3 and fill 12 % 5 = 2, which is "game/tractor_3_2". Anything outside 1 to 30
    // becomes "game/tractor_1_0".
    if (modelSprite == "obstacleTractorGauge") {
        const int e = entry >= 1 && entry <= 30 ? entry - 1 : 0;
        return Colored("game/tractor_", e / 5 + 1) + "_" + std::to_string(e % 5);
    }
    return OwnKindSprite(modelSprite, entry);
}

// The colour counts only for a plain block (None) and for the default case; rockets and the bomb
// have one picture each. A type without a case here is drawn as a rainbow.
std::string ItemSprite(ItemType type, int colorIndex) {
    switch (type) {
        case ItemType::None:
            return SpriteFor("block", colorIndex);
        case ItemType::RocketH:
            return "item_rocket_h";
        case ItemType::RocketV:
            return "item_rocket_v";
        case ItemType::Bomb:
            return "item_bomb";
        default:
            return SpriteFor("rainbow", colorIndex);
    }
}

std::string CellSprite() {
    return "cell";
}

std::string MissionSprite(MissionType type) {
    const int value = static_cast<int>(type);
    // Goal values 1 to 6 are the block colours, so they are caught by number before the switch:
    // value 4 gives "block_4". MissionLabel relies on the same numbering.
    if (value >= 1 && value <= 6) return Colored("block_", value);
    switch (type) {
        case MissionType::Box:
            return "game/box_1";  // the crate as most levels place it
        case MissionType::Bubble:
            return "game/bubble";
        case MissionType::ColorBox:
            return "game/box_colored";
        case MissionType::Balloon:
            return "game/balloon";
        case MissionType::ColorBalloon:
            return "game/balloon_colored";  // any colour counts: a balloon in all six
        case MissionType::Bush:
            return "game/bush";
        case MissionType::Chick:
            return "game/chick_egg_3";
        case MissionType::MetalBox:
            return "game/box_metal";
        case MissionType::PopCorn:
            return "game/pop_corn";
        case MissionType::Seal:
            return "game/seal_3";
        case MissionType::Tree:
            return "game/tree";
        case MissionType::Sponge:
            return "game/sponge";
        case MissionType::Brocoli:
            return "game/brocoli";
        case MissionType::Clover:
            return "game/clover";
        case MissionType::CornCan:
            return "game/corn_can";
        case MissionType::MetalJail:
            return "game/metal_jail_1";
        case MissionType::Vine:
            return "game/vine_1";
        // The pieces with rules of their own show what the player collects from them.
        case MissionType::Carrot:
            return "game/carrot";
        case MissionType::ToyBox:
            return "game/toy_1";
        case MissionType::GrapeBox:
            return "game/grape_1";
        case MissionType::Egg:
            return "game/chick_egg_0";
        case MissionType::Doll:
            return "game/doll_s";
        case MissionType::RabbitJump:
            return "game/rabbit_jump";
        case MissionType::Cuckoo:
            return "game/cuckoo_open";
        case MissionType::GoldCarrot:
            return "game/carrot_case_open";
        case MissionType::Mole:
            return "game/mole_up";
        case MissionType::Paint:
            return "game/paint_1";
        case MissionType::ColorChanger:
            return "game/chameleon_3";
        case MissionType::Mud:
            return "game/mud";
        case MissionType::GoldStone:
            return "game/gold_stone_2";
        case MissionType::Pistachio:
            return "game/pistachio_1";
        case MissionType::BlockBasket:
            return "game/block_basket_0";
        default:
            // Every other value gets the disc, so the result is never empty and RegisterSprites
            // can pass in plain numbers.
            return "game/disc";
    }
}

namespace {
// The goals of the plain obstacles and the metal jail and vine, as a player reads them.
std::string PlainLabel(MissionType type) {
    // An empty result means there is no wording here, and MissionLabel tests for exactly that
    // before trying the enum's name. A goal added to this switch needs no change there.
    switch (type) {
        case MissionType::ColorBox:
            return Tr("coloured boxes");
        case MissionType::Balloon:
            return Tr("balloons");
        case MissionType::ColorBalloon:
            return Tr("coloured balloons");
        case MissionType::Bush:
            return Tr("rabbits");
        case MissionType::Chick:
            return Tr("chicks");
        case MissionType::MetalBox:
            return Tr("metal boxes");
        case MissionType::PopCorn:
            return Tr("pop corn");
        case MissionType::Seal:
            return Tr("seals");
        case MissionType::Tree:
            return Tr("trees");
        case MissionType::Sponge:
            return Tr("sponges");
        case MissionType::Brocoli:
            return Tr("broccoli");
        case MissionType::Clover:
            return Tr("clovers");
        case MissionType::CornCan:
            return Tr("corn cans");
        case MissionType::MetalJail:
            return Tr("metal jails");
        case MissionType::Vine:
            return Tr("vines");
        default:
            return {};
    }
}
}  // namespace

std::string MissionLabel(MissionType type, int count) {
    // Built anew on each call, so Tr is asked each time; a static array would keep the words of
    // the first call. Index 0 belongs to goal value 1.
    const std::string colours[] = {Tr("red blocks"),    Tr("yellow blocks"), Tr("green blocks"),
                                   Tr("blue blocks"),   Tr("purple blocks"), Tr("orange blocks")};
    const int value = static_cast<int>(type);
    std::string what;
    if (value >= 1 && value <= 6) {
        what = colours[value - 1];
    } else if (type == MissionType::Box) {
        what = Tr("boxes");
    } else if (type == MissionType::Bubble) {
        what = Tr("bubbles");
    } else if (std::string plain = PlainLabel(type); !plain.empty()) {
        what = plain;
    } else {
        // Without a wording the enum's own name is shown, untranslated.
        what = std::string(NameOf(type));
    }
    // The pattern goes through Tr as well, so a translation can put the count after the noun. Goal
    // value 3 with a count of 15 reads "15 green blocks" in English.
    return Tr("{0} {1}", {std::to_string(count), what});
}

void RegisterSprites() {
    SpritePool& pool = SpritePool::Instance();
    std::vector<std::string> missions;
    // The list has no gaps: goal value t sits at index t - 1, and values without a picture of
    // their own hold the disc. Skipping them would shift the later ones. A goal value above 60
    // needs a higher bound here.
    for (int type = 1; type <= 60; ++type) missions.push_back(MissionSprite(static_cast<MissionType>(type)));
    pool.Set("missions", missions);
    // Written in colour order, so colour c is at index c - 1.
    pool.Set("gameBlockNormal", {"block_1", "block_2", "block_3", "block_4", "block_5", "block_6"});
    pool.Set("gameItems", {"item_rocket_h", "item_rocket_v", "item_bomb"});
}

}  // namespace pomerel::GameArt

// The effects of the plain obstacles and of the metal jail and vine: splinters, shreds and sparkles
// in each piece's own colours, from the same bursts, flashes and rings as the rest of the board.
#include <string>

#include "screens/game/BoardEffects.h"
#include "screens/game/GameArt.h"

namespace pomerel {

namespace {
const Color kWood = Color::Bytes(201, 139, 74);
const Color kMetal = Color::Bytes(185, 191, 208);
const Color kLeaf = Color::Bytes(0x5B, 0xCB, 0x4B);
const Color kShell = Color::Bytes(255, 246, 230);
const Color kIce = Color::Bytes(191, 232, 255);
const Color kCorn = Color::Bytes(0xFF, 0xC9, 0x3C);
const Color kGift = Color::Bytes(0xA4, 0x62, 0xE6);
}  // namespace

bool BoardEffects::ShowPlain(const std::string& effect, Vector2 at, int entry) {
    const Color tint = GameArt::BlockColor(entry);
    if (effect == "EFFECT_BOX_COLORED_HIT") {
        Burst(at, tint, 9, 60, 0.5, "game/disc", 12);
        Flash(at, tint.WithAlpha(0.6f), 40, 0.25);
    } else if (effect == "EFFECT_BOX_METAL_HIT") {
        Burst(at, kMetal, 10, 70, 0.5, "game/spark", 14);
        Flash(at, Color::White(), 44, 0.25);
    } else if (effect == "EFFECT_BALLOON_HIT" || effect == "EFFECT_BALLOON_COLORED_HIT") {
        const Color skin = effect == "EFFECT_BALLOON_HIT" ? Color::Bytes(245, 240, 255) : tint;
        Ring(at, skin, 16, 46, 0.25);
        Burst(at, skin, 7, 56, 0.35, "game/disc", 10);
    } else if (effect == "EFFECT_BUSH_HIT_1" || effect == "EFFECT_BUSH_HIT_2") {
        Burst(at, kLeaf, effect == "EFFECT_BUSH_HIT_2" ? 10 : 5, 60, 0.5, "game/spark", 14);
    } else if (effect == "EFFECT_CHICK_EGG_HIT") {
        Burst(at, kShell, 5, 44, 0.4, "game/disc", 10);
    } else if (effect == "EFFECT_GIFT_BOX_1") {
        Burst(at, kGift, 5, 50, 0.4, "game/spark", 12);
    } else if (effect == "EFFECT_GIFT_BOX_2") {
        Flash(at, Color::Bytes(255, 240, 180), 56, 0.35);
        Burst(at, kCorn, 10, 80, 0.55, "game/spark", 14);
    } else if (effect == "EFFECT_POP_CORN_HIT_1" || effect == "EFFECT_POP_CORN_HIT_2") {
        Burst(at, effect == "EFFECT_POP_CORN_HIT_1" ? kCorn : Color::White(), 7, 54, 0.4, "game/disc", 11);
    } else if (effect == "EFFECT_SEAL_HIT_1" || effect == "EFFECT_SEAL_HIT_2") {
        Burst(at, kIce, effect == "EFFECT_SEAL_HIT_2" ? 10 : 6, 60, 0.45, "game/spark", 13);
        if (effect == "EFFECT_SEAL_HIT_2") Ring(at, kIce, 20, 50, 0.35);
    } else if (effect == "EFFECT_TREE_HIT") {
        Burst(at, kLeaf, 8, 64, 0.5, "game/spark", 14);
        Burst(at, kWood, 4, 40, 0.4, "game/disc", 10);
    } else if (effect == "EFFECT_BROCOLI_HIT") {
        // Entry 1: the crate breaks; entry 2: the broccoli is cleared.
        Burst(at, entry == 1 ? kWood : kLeaf, 8, 60, 0.45, entry == 1 ? "game/disc" : "game/spark", 12);
    } else if (effect == "EFFECT_CLOVER_HIT") {
        Flash(at, kLeaf.WithAlpha(0.7f), 46, 0.35);
        Burst(at, Color::White(), 6, 50, 0.45, "game/spark", 12);
    } else if (effect == "EFFECT_CORN_CAN_HIT") {
        // Entry 1: the lid comes off; entry 2: the corn spills out.
        Burst(at, entry == 1 ? kMetal : kCorn, 8, 60, 0.45, entry == 1 ? "game/spark" : "game/disc", 11);
    } else if (effect == "EFFECT_METAL_JAIL_HIT") {
        // Entry 2: a layer is knocked off; entry 1: the cage breaks.
        Burst(at, kMetal, entry == 1 ? 10 : 5, 64, 0.45, "game/spark", 14);
        if (entry == 1) Flash(at, Color::White(), 44, 0.25);
    } else if (effect == "EFFECT_VINE_HIT") {
        Burst(at, kLeaf, 7, 56, 0.45, "game/spark", 13);
    } else {
        return false;
    }
    return true;
}

}  // namespace pomerel

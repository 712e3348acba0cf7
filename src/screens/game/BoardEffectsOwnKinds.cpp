// The effects of the obstacle kinds with rules of their own: carrots, toys and grapes popping out,
// the paint's splash, the chameleon's puff, mud, shells and stones breaking.
#include <string>

#include "screens/game/BoardEffects.h"
#include "screens/game/GameArt.h"

namespace pomerel {

namespace {
const Color kSoil = Color::Bytes(150, 96, 52);
const Color kLeaf = Color::Bytes(91, 203, 75);
const Color kMud = Color::Bytes(122, 84, 52);
const Color kGold = Color::Bytes(255, 214, 90);
const Color kShell = Color::Bytes(214, 190, 140);
const Color kStone = Color::Bytes(150, 150, 165);
}  // namespace

bool BoardEffects::OwnKindEffect(const std::string& effect, Vector2 at, int color) {
    const Color tint = GameArt::BlockColor(color);
    if (effect == "EFFECT_CARROT_FARM_BOOM") {
        Burst(at, kSoil, 12, 110, 0.6, "game/disc", 16);
        Burst(at, kLeaf, 6, 80, 0.5, "game/spark", 14);
    } else if (effect == "EFFECT_BLOCK_BASKET_HIT" || effect == "EFFECT_TOY_BOX_HIT" ||
               effect == "EFFECT_GRAPE_BOX_HIT" || effect == "EFFECT_CHAMELEON_HIT" ||
               effect == "EFFECT_PAINT") {
        // A part, a block or a splash of the piece's colour flies off.
        Flash(at, tint.WithAlpha(0.8f), effect == "EFFECT_GRAPE_BOX_HIT" ? 22 : 36, 0.25);
        Burst(at, tint, effect == "EFFECT_PAINT" ? 10 : 6, 60, 0.45, "game/disc", 12);
    } else if (effect == "EFFECT_BLOCK_BASKET_BOOM" || effect == "EFFECT_TOY_BOX_BOOM" ||
               effect == "EFFECT_GRAPE_BOX_BOOM" || effect == "EFFECT_CARROT_BOX_HIT") {
        // A wooden piece breaks apart.
        Flash(at, Color::Bytes(255, 230, 190, 200), 60, 0.3);
        Burst(at, Color::Bytes(201, 139, 74), 12, 100, 0.55, "game/disc", 14);
    } else if (effect == "EFFECT_TREE_L_HIT_1" || effect == "EFFECT_TREE_L_HIT_2") {
        Burst(at, kLeaf, 8, 60, 0.5, "game/spark", 14);
    } else if (effect == "EFFECT_TREE_L_HIT_3") {
        Flash(at, kLeaf.WithAlpha(0.7f), 80, 0.4);
        Burst(at, kLeaf, 14, 130, 0.7, "game/spark", 18);
        Burst(at, kSoil, 8, 90, 0.6, "game/disc", 14);
    } else if (effect == "EFFECT_CUCKOO_HIT" || effect == "EFFECT_MOLE_HIT") {
        Ring(at, Color::White(), 16, 46, 0.3);
        Burst(at, kGold, 8, 70, 0.5, "game/spark", 14);
    } else if (effect == "EFFECT_MUD_BOTTLE" || effect == "EFFECT_MUD_HIT") {
        Burst(at, kMud, effect == "EFFECT_MUD_HIT" ? 10 : 6, 70, 0.5, "game/disc", 14);
    } else if (effect == "EFFECT_PISTACHIO_HIT") {
        Burst(at, kShell, 7, 60, 0.45, "game/disc", 12);
    } else if (effect == "EFFECT_GOLD_STONE_HIT") {
        // Entry 1 cracks the stone; entry 2 frees the gold.
        Burst(at, kStone, 7, 60, 0.45, "game/disc", 12);
        if (color == 2) Burst(at, kGold, 10, 90, 0.6, "game/spark", 16);
    } else {
        return false;
    }
    return true;
}

}  // namespace pomerel

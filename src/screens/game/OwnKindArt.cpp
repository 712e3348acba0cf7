// The pictures of the obstacle kinds with rules of their own, by the board's picture names and entries
// (the pieces drawn in parts, the toy and grape boxes and the carrot farm, are PieceParts').
#include <string>

#include "screens/game/GameArt.h"

namespace pomerel::GameArt {

namespace {

std::string Numbered(const char* prefix, int entry, int low, int high) {
    return std::string(prefix) + std::to_string(entry < low ? low : entry > high ? high : entry);
}

}  // namespace

std::string OwnKindSprite(std::string_view modelSprite, int entry) {
    if (modelSprite == "obstaclePaint") return Numbered("game/paint_", entry, 0, 6);
    if (modelSprite == "obstacleCarrotCase")
        return entry ? "game/carrot_case_open" : "game/carrot_case_closed";
    if (modelSprite == "obstacleCuckoo") return entry ? "game/cuckoo_open" : "game/cuckoo_closed";
    if (modelSprite == "obstacleMole") return entry ? "game/mole_up" : "game/mole_down";
    if (modelSprite == "obstacleTreeL") return Numbered("game/tree_l_", entry, 1, 3);
    if (modelSprite == "obstacleChameleon") return Numbered("game/chameleon_", entry, 1, 6);
    if (modelSprite == "obstacleMud") return "game/mud";
    if (modelSprite == "obstacleMudBottle") return "game/mud_bottle";
    if (modelSprite == "obstaclePistachio") return Numbered("game/pistachio_", entry, 1, 2);
    if (modelSprite == "obstacleGoldStone") return Numbered("game/gold_stone_", entry, 1, 2);
    if (modelSprite == "obstacleBlockBasket") return Numbered("game/block_basket_", entry, 0, 6);
    return {};
}

}  // namespace pomerel::GameArt

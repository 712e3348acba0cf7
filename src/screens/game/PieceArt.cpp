/*
 * Finds the starting picture, drawing layer and size for a board piece. Blocks skip the table and
 * take their picture from the item type and colour. Obstacles and covers are matched against kRows
 * by layer and kind together, and the matching row supplies either a fixed picture or a list that
 * turns the entry into one. A kind without a row gives nullopt, so callers have to check the
 * result. The table is constant and nothing is kept between calls.
 */
#include "screens/game/PieceArt.h"

#include "board/LevelTypes.h"
#include "foundation/Enums.h"
#include "screens/game/GameArt.h"

namespace pomerel {

namespace {

// Side of one board cell in the units of PieceArt::size; obstacle and cover sizes are derived from
// it.
constexpr float kCell = 68.0f;

// One row a kind of obstacle or cover: its picture list (the entry is the piece's health) or its
// one picture, and its layer.
struct Row {
    // Layer and kind together form the key. The kind numbers come from two separate enums,
    // BlockLayerType and CoverLayerType, so a number alone does not identify a piece.
    PieceKind::Layer layer;
    int kind;
    // Each row sets exactly one of spriteList and sprite. If both were null, For would build a
    // std::string from a null pointer; if both were set, the list would win.
    const char* spriteList;  // a list the model's sprite names go through (GameArt::SpriteFor), or null
    // The entry plays no part in this choice: a Seal starts as game/seal_0 whatever its health.
    const char* sprite;      // a single picture
    // A cover drawn among the blocks, at the cell's centre, rather than over them (metal jails, vines).
    bool inBlockLayer = false;
};

// The search stops at the first match, so a second row for the same layer and kind would never be
// used. The order of the rows otherwise has no effect on the result.
constexpr Row kRows[] = {
    {PieceKind::Layer::Obstacle, static_cast<int>(BlockLayerType::Box), "obstacleBox", nullptr},
    {PieceKind::Layer::Obstacle, static_cast<int>(BlockLayerType::BoxColored), nullptr, "game/box_colored"},
    {PieceKind::Layer::Obstacle, static_cast<int>(BlockLayerType::Balloon), nullptr, "game/balloon"},
    {PieceKind::Layer::Obstacle, static_cast<int>(BlockLayerType::BalloonColored), nullptr, "game/balloon"},
    {PieceKind::Layer::Obstacle, static_cast<int>(BlockLayerType::Bush), nullptr, "game/bush"},
    {PieceKind::Layer::Obstacle, static_cast<int>(BlockLayerType::CarrotFarm), nullptr, "game/carrot_farm"},
    {PieceKind::Layer::Obstacle, static_cast<int>(BlockLayerType::ChickEgg), nullptr, "game/chick_egg_0"},
    {PieceKind::Layer::Obstacle, static_cast<int>(BlockLayerType::GiftBox), nullptr, "game/gift_box_0"},
    {PieceKind::Layer::Obstacle, static_cast<int>(BlockLayerType::BoxMetal), nullptr, "game/box_metal"},
    {PieceKind::Layer::Obstacle, static_cast<int>(BlockLayerType::PopCorn), nullptr, "game/pop_corn_0"},
    {PieceKind::Layer::Obstacle, static_cast<int>(BlockLayerType::EggRabbit), nullptr, "game/egg_rabbit"},
    {PieceKind::Layer::Obstacle, static_cast<int>(BlockLayerType::Paint), nullptr, "game/paint_0"},
    {PieceKind::Layer::Obstacle, static_cast<int>(BlockLayerType::Seal), nullptr, "game/seal_0"},
    {PieceKind::Layer::Obstacle, static_cast<int>(BlockLayerType::Tree), nullptr, "game/tree"},
    {PieceKind::Layer::Obstacle, static_cast<int>(BlockLayerType::CarrotBox), nullptr,
     "game/carrot_case_closed"},
    {PieceKind::Layer::Obstacle, static_cast<int>(BlockLayerType::Cuckoo), nullptr, "game/cuckoo_closed"},
    {PieceKind::Layer::Obstacle, static_cast<int>(BlockLayerType::BunnyDollS), nullptr, "game/doll_s"},
    {PieceKind::Layer::Obstacle, static_cast<int>(BlockLayerType::BunnyDollL), nullptr, "game/doll_l"},
    {PieceKind::Layer::Obstacle, static_cast<int>(BlockLayerType::Mole), nullptr, "game/mole_up"},
    {PieceKind::Layer::Obstacle, static_cast<int>(BlockLayerType::TreeL), "obstacleTreeL", nullptr},
    {PieceKind::Layer::Obstacle, static_cast<int>(BlockLayerType::ToyBox), nullptr, "game/toy_box"},
    {PieceKind::Layer::Obstacle, static_cast<int>(BlockLayerType::ColorChanger), nullptr, "game/chameleon_1"},
    // Drawn in its colour once placed (the tractor's SetColor); the entry here is only a start.
    {PieceKind::Layer::Obstacle, static_cast<int>(BlockLayerType::Tractor), "obstacleTractor", nullptr},
    {PieceKind::Layer::Obstacle, static_cast<int>(BlockLayerType::RabbitJump), nullptr, "game/rabbit_jump"},
    {PieceKind::Layer::Obstacle, static_cast<int>(BlockLayerType::Sponge), nullptr, "game/sponge"},
    {PieceKind::Layer::Obstacle, static_cast<int>(BlockLayerType::Crab), nullptr, "game/crab"},
    {PieceKind::Layer::Obstacle, static_cast<int>(BlockLayerType::BalloonNest), nullptr, "game/balloon_nest"},
    {PieceKind::Layer::Obstacle, static_cast<int>(BlockLayerType::Mud), nullptr, "game/mud"},
    {PieceKind::Layer::Obstacle, static_cast<int>(BlockLayerType::Hen), nullptr, "game/hen"},
    {PieceKind::Layer::Obstacle, static_cast<int>(BlockLayerType::Brocoli), nullptr, "game/brocoli_box"},
    {PieceKind::Layer::Obstacle, static_cast<int>(BlockLayerType::Clover), nullptr, "game/clover"},
    {PieceKind::Layer::Obstacle, static_cast<int>(BlockLayerType::Pistachio), "obstaclePistachio", nullptr},
    {PieceKind::Layer::Obstacle, static_cast<int>(BlockLayerType::GoldStone), "obstacleGoldStone", nullptr},
    {PieceKind::Layer::Obstacle, static_cast<int>(BlockLayerType::GrapeBox), nullptr, "game/grape_box"},
    {PieceKind::Layer::Obstacle, static_cast<int>(BlockLayerType::MudBottle), nullptr, "game/mud_bottle"},
    {PieceKind::Layer::Obstacle, static_cast<int>(BlockLayerType::CornCan), nullptr, "game/corn_can"},
    {PieceKind::Layer::Obstacle, static_cast<int>(BlockLayerType::BlockBasket), nullptr,
     "game/block_basket_0"},
    {PieceKind::Layer::Cover, static_cast<int>(CoverLayerType::Bubble), nullptr, "game/bubble"},
    {PieceKind::Layer::Cover, static_cast<int>(CoverLayerType::Jail), nullptr, "game/jail"},
    {PieceKind::Layer::Cover, static_cast<int>(CoverLayerType::MetalJail), "obstacleMetalJail", nullptr,
     true},
    {PieceKind::Layer::Cover, static_cast<int>(CoverLayerType::Vine), "obstacleVine", nullptr, true},
};

}  // namespace

std::optional<PieceArt> PieceArt::For(const PieceKind& kind, int entry) {
    if (kind.layer == PieceKind::Layer::Block) {
        // Blocks have a fixed 64 by 64 size and are never in the cover layer; kind.size is not
        // consulted for them.
        return PieceArt{GameArt::ItemSprite(static_cast<ItemType>(kind.kind), entry), false, {64, 64}};
    }
    for (const Row& row : kRows) {
        // Both parts must match, or a cover could pick up the art of an obstacle whose enum value
        // happens to be the same.
        if (row.layer != kind.layer || row.kind != kind.kind) continue;
        PieceArt art;
        // SpriteFor can return an empty string, so a result with a value may still carry no
        // picture name. PieceNodeView::SetSprite tests for that case when it changes pictures.
        art.sprite = row.spriteList ? GameArt::SpriteFor(row.spriteList, entry) : row.sprite;
        // True for Bubble and Jail, which lie over the blocks. MetalJail and Vine set inBlockLayer
        // and so get false, as obstacles do.
        art.coverLayer = kind.layer == PieceKind::Layer::Cover && !row.inBlockLayer;
        // A cover fills its whole cell, 68 by 68, whatever kind.size says. An obstacle spans its
        // cells less 4 units in each direction, which leaves a narrow gap to its neighbours: one
        // cell gives 64 by 64, the same as a block, and a piece 2 cells wide and 1 high gives 132
        // by 64.
        art.size = kind.layer == PieceKind::Layer::Cover
                       ? Vector2{kCell, kCell}
                       : Vector2{kCell * static_cast<float>(kind.size.x) - 4,
                                 kCell * static_cast<float>(kind.size.y) - 4};
        return art;
    }
    // Reached when no row matches, which is how a kind with no art yet is reported instead of
    // being drawn with a wrong picture.
    return std::nullopt;
}

}  // namespace pomerel

#include "screens/game/PieceArt.h"

#include "board/LevelTypes.h"
#include "foundation/Enums.h"
#include "screens/game/GameArt.h"

namespace pomerel {

namespace {

constexpr float kCell = 68.0f;

// One row a kind of obstacle or cover: its picture list (the entry is the piece's health) or its
// one picture, and its layer.
struct Row {
    PieceKind::Layer layer;
    int kind;
    const char* spriteList;  // a list the model's sprite names go through (GameArt::SpriteFor), or null
    const char* sprite;      // a single picture
};

constexpr Row kRows[] = {
    {PieceKind::Layer::Obstacle, static_cast<int>(BlockLayerType::Box), "obstacleBox", nullptr},
    {PieceKind::Layer::Obstacle, static_cast<int>(BlockLayerType::BunnyDollS), nullptr, "game/doll_s"},
    // Drawn in its colour once placed (the tractor's SetColor); the entry here is only a start.
    {PieceKind::Layer::Obstacle, static_cast<int>(BlockLayerType::Tractor), "obstacleTractor", nullptr},
    {PieceKind::Layer::Obstacle, static_cast<int>(BlockLayerType::RabbitJump), nullptr, "game/rabbit_jump"},
    {PieceKind::Layer::Cover, static_cast<int>(CoverLayerType::Bubble), nullptr, "game/bubble"},
    {PieceKind::Layer::Cover, static_cast<int>(CoverLayerType::Jail), nullptr, "game/jail"},
};

}  // namespace

std::optional<PieceArt> PieceArt::For(const PieceKind& kind, int entry) {
    if (kind.layer == PieceKind::Layer::Block) {
        return PieceArt{GameArt::ItemSprite(static_cast<ItemType>(kind.kind), entry), false, {64, 64}};
    }
    for (const Row& row : kRows) {
        if (row.layer != kind.layer || row.kind != kind.kind) continue;
        PieceArt art;
        art.sprite = row.spriteList ? GameArt::SpriteFor(row.spriteList, entry) : row.sprite;
        art.coverLayer = kind.layer == PieceKind::Layer::Cover;
        art.size = art.coverLayer ? Vector2{kCell, kCell}
                                  : Vector2{kCell * static_cast<float>(kind.size.x) - 4,
                                            kCell * static_cast<float>(kind.size.y) - 4};
        return art;
    }
    return std::nullopt;
}

}  // namespace pomerel

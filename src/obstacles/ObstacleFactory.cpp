#include "obstacles/ObstacleFactory.h"

#include "obstacles/Balloon.h"
#include "obstacles/Box.h"
#include "obstacles/BrocoliBox.h"
#include "obstacles/Bubble.h"
#include "obstacles/Clover.h"
#include "obstacles/CornCan.h"
#include "obstacles/Egg.h"
#include "obstacles/GiftBox.h"
#include "obstacles/Jail.h"
#include "obstacles/MetalBox.h"
#include "obstacles/MetalJail.h"
#include "obstacles/PopCorn.h"
#include "obstacles/RabbitBush.h"
#include "obstacles/Seal.h"
#include "obstacles/Sponge.h"
#include "obstacles/Tree.h"
#include "obstacles/Vine.h"

namespace pomerel {

namespace {

using BlockMaker = std::unique_ptr<BlockObstacleImpl> (*)(const LevelModel::CellModel&);
using CoverMaker = std::unique_ptr<CoverObstacleImpl> (*)(const LevelModel::CellModel&);

// One line per kind the game has.  A new kind adds its file pair and its line here.
struct BlockKind {
    BlockLayerType type;
    BlockMaker make;
};
const BlockKind kBlockKinds[] = {
    {BlockLayerType::Box, &Box::Make},
    {BlockLayerType::BoxColored, &Box::MakeColored},
    {BlockLayerType::Balloon, &Balloon::Make},
    {BlockLayerType::BalloonColored, &Balloon::MakeColored},
    {BlockLayerType::Bush, &RabbitBush::Make},
    {BlockLayerType::ChickEgg, &Egg::Make},
    {BlockLayerType::GiftBox, &GiftBox::Make},
    {BlockLayerType::BoxMetal, &MetalBox::Make},
    {BlockLayerType::PopCorn, &PopCorn::Make},
    {BlockLayerType::Seal, &Seal::Make},
    {BlockLayerType::Tree, &Tree::Make},
    {BlockLayerType::Sponge, &Sponge::Make},
    {BlockLayerType::Brocoli, &BrocoliBox::Make},
    {BlockLayerType::Clover, &Clover::Make},
    {BlockLayerType::CornCan, &CornCan::Make},
};

struct CoverKind {
    CoverLayerType type;
    CoverMaker make;
};
const CoverKind kCoverKinds[] = {
    {CoverLayerType::Bubble, &Bubble::Make},
    {CoverLayerType::Jail, &Jail::Make},
    {CoverLayerType::MetalJail, &MetalJail::Make},
    {CoverLayerType::Vine, &Vine::Make},
};

}  // namespace

std::unique_ptr<BlockObstacleImpl> ObstacleFactory::MakeBlockObstacle(BlockLayerType type,
                                                                      const LevelModel::CellModel& cell) {
    for (const auto& kind : kBlockKinds) {
        if (kind.type == type) return kind.make(cell);
    }
    return nullptr;
}

bool ObstacleFactory::HasBlockObstacle(BlockLayerType type) {
    for (const auto& kind : kBlockKinds) {
        if (kind.type == type) return true;
    }
    return false;
}

std::unique_ptr<CoverObstacleImpl> ObstacleFactory::MakeCover(CoverLayerType type,
                                                              const LevelModel::CellModel& cell) {
    for (const auto& kind : kCoverKinds) {
        if (kind.type == type) return kind.make(cell);
    }
    return nullptr;
}

bool ObstacleFactory::HasCover(CoverLayerType type) {
    for (const auto& kind : kCoverKinds) {
        if (kind.type == type) return true;
    }
    return false;
}

Vector2Int ObstacleFactory::SizeOf(BlockLayerType type) {
    switch (type) {
        case BlockLayerType::CarrotFarm:
        case BlockLayerType::TreeL:
        case BlockLayerType::ToyBox:
        case BlockLayerType::Hen:
        case BlockLayerType::BlockBasket:
            return {2, 2};
        case BlockLayerType::Tractor:
            return {2, 1};
        default:
            return {1, 1};
    }
}

BlockLayerType ObstacleFactory::LayerOf(GeneratableBlockType kind, int* color) {
    const int value = static_cast<int>(kind);
    if (color) *color = value >= 7 && value <= 12 ? value - 6 : 0;
    if (value >= 6 && value <= 12) return BlockLayerType::Balloon;
    static constexpr BlockLayerType kOthers[] = {
        BlockLayerType::ChickEgg,  BlockLayerType::GiftBox,    BlockLayerType::PopCorn,
        BlockLayerType::Paint,     BlockLayerType::Seal,       BlockLayerType::Tree,
        BlockLayerType::CarrotBox, BlockLayerType::BunnyDollS, BlockLayerType::Sponge};
    if (value >= 13 && value <= 21) return kOthers[value - 13];
    return BlockLayerType::None;
}

bool ObstacleFactory::IsObstacleLayer(BlockLayerType type) {
    const int v = static_cast<int>(type);
    return v >= 5 && v <= 41 && type != BlockLayerType::BunnyDollL;
}

}  // namespace pomerel

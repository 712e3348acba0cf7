#include "obstacles/ObstacleFactory.h"

#include "obstacles/Box.h"
#include "obstacles/Bubble.h"
#include "obstacles/Doll.h"
#include "obstacles/Jail.h"
#include "obstacles/RabbitJump.h"
#include "obstacles/Tractor.h"

namespace pomerel {

namespace {

using BlockMaker = std::unique_ptr<BlockObstacleImpl> (*)(const LevelModel::CellModel&);
using BlockCheck = std::string (*)(const LevelModel::CellModel&);
using CoverMaker = std::unique_ptr<CoverObstacleImpl> (*)(const LevelModel::CellModel&);

// One line per kind the game has.  A new kind adds its file pair and its line here.
struct BlockKind {
    BlockLayerType type;
    BlockMaker make;
    BlockCheck problem = nullptr;  // a kind whose level options must be in range says why not
};
const BlockKind kBlockKinds[] = {
    {BlockLayerType::Box, &Box::Make},
    {BlockLayerType::BunnyDollS, &Doll::Make},
    {BlockLayerType::Tractor, &Tractor::Make, &Tractor::Problem},
    {BlockLayerType::RabbitJump, &RabbitJump::Make},
};

struct CoverKind {
    CoverLayerType type;
    CoverMaker make;
};
const CoverKind kCoverKinds[] = {
    {CoverLayerType::Bubble, &Bubble::Make},
    {CoverLayerType::Jail, &Jail::Make},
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

std::string ObstacleFactory::Problem(BlockLayerType type, const LevelModel::CellModel& cell) {
    for (const auto& kind : kBlockKinds) {
        if (kind.type == type && kind.problem) return kind.problem(cell);
    }
    return {};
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

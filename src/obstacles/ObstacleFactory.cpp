/*
 * Turns the kinds named in level data into pieces through two tables, one for block obstacles and
 * one for covers, each pairing a kind with the function that builds it. Making a block obstacle,
 * asking whether it exists and checking its level options scan the same table, so one entry serves
 * all three. Footprints, generated kinds and the obstacle range do not consult the tables: they
 * rest on a switch and on the numeric values of the enums, and have to be kept in step by hand.
 */
#include "obstacles/ObstacleFactory.h"

#include "obstacles/Balloon.h"
#include "obstacles/BalloonNest.h"
#include "obstacles/BlockBasket.h"
#include "obstacles/Box.h"
#include "obstacles/BrocoliBox.h"
#include "obstacles/Bubble.h"
#include "obstacles/CarrotCase.h"
#include "obstacles/CarrotFarm.h"
#include "obstacles/Clover.h"
#include "obstacles/ColorChanger.h"
#include "obstacles/CornCan.h"
#include "obstacles/Crab.h"
#include "obstacles/Cuckoo.h"
#include "obstacles/Doll.h"
#include "obstacles/Egg.h"
#include "obstacles/EggRabbit.h"
#include "obstacles/GiftBox.h"
#include "obstacles/GoldStone.h"
#include "obstacles/GrapeBox.h"
#include "obstacles/Hen.h"
#include "obstacles/Jail.h"
#include "obstacles/LargeTree.h"
#include "obstacles/MetalBox.h"
#include "obstacles/MetalJail.h"
#include "obstacles/Mole.h"
#include "obstacles/Mud.h"
#include "obstacles/Paint.h"
#include "obstacles/Pistachio.h"
#include "obstacles/PopCorn.h"
#include "obstacles/RabbitBush.h"
#include "obstacles/RabbitJump.h"
#include "obstacles/Seal.h"
#include "obstacles/Sponge.h"
#include "obstacles/ToyBox.h"
#include "obstacles/Tractor.h"
#include "obstacles/Tree.h"
#include "obstacles/Vine.h"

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
// An entry with two members leaves its check null, which Problem reads as nothing to check. The
// order of entries matters only if a kind is listed twice, when MakeBlockObstacle uses the first.
const BlockKind kBlockKinds[] = {
    {BlockLayerType::Box, &Box::Make},
    {BlockLayerType::BoxColored, &Box::MakeColored, &Box::ColoredProblem},
    {BlockLayerType::Balloon, &Balloon::Make},
    {BlockLayerType::BalloonColored, &Balloon::MakeColored},
    {BlockLayerType::Bush, &RabbitBush::Make},
    {BlockLayerType::CarrotFarm, &CarrotFarm::Make},
    {BlockLayerType::ChickEgg, &Egg::Make},
    {BlockLayerType::GiftBox, &GiftBox::Make},
    {BlockLayerType::BoxMetal, &MetalBox::Make},
    {BlockLayerType::PopCorn, &PopCorn::Make},
    {BlockLayerType::EggRabbit, &EggRabbit::Make},
    {BlockLayerType::Paint, &Paint::Make},
    {BlockLayerType::Seal, &Seal::Make},
    {BlockLayerType::Tree, &Tree::Make},
    {BlockLayerType::CarrotBox, &CarrotCase::Make},
    {BlockLayerType::Cuckoo, &Cuckoo::Make},
    {BlockLayerType::BunnyDollS, &Doll::Make},
    {BlockLayerType::Mole, &Mole::Make},
    {BlockLayerType::TreeL, &LargeTree::Make},
    {BlockLayerType::ToyBox, &ToyBox::Make, &ToyBox::Problem},
    {BlockLayerType::ColorChanger, &ColorChanger::Make},
    {BlockLayerType::Tractor, &Tractor::Make, &Tractor::Problem},
    {BlockLayerType::RabbitJump, &RabbitJump::Make},
    {BlockLayerType::Sponge, &Sponge::Make},
    {BlockLayerType::Crab, &Crab::Make},
    {BlockLayerType::BalloonNest, &BalloonNest::Make},
    {BlockLayerType::Mud, &Mud::MakeMud},
    {BlockLayerType::Hen, &Hen::Make},
    {BlockLayerType::Brocoli, &BrocoliBox::Make},
    {BlockLayerType::Clover, &Clover::Make},
    {BlockLayerType::Pistachio, &Pistachio::Make},
    {BlockLayerType::GoldStone, &GoldStone::Make},
    {BlockLayerType::GrapeBox, &GrapeBox::Make},
    {BlockLayerType::MudBottle, &Mud::MakeBottle},
    {BlockLayerType::CornCan, &CornCan::Make},
    {BlockLayerType::BlockBasket, &BlockBasket::Make, &BlockBasket::Problem},
};

struct CoverKind {
    CoverLayerType type;
    CoverMaker make;
};
// Covers carry no option check, so a bad option in a cover's cell has to be handled by its maker.
const CoverKind kCoverKinds[] = {
    {CoverLayerType::Bubble, &Bubble::Make},
    {CoverLayerType::Jail, &Jail::Make},
    {CoverLayerType::MetalJail, &MetalJail::Make},
    {CoverLayerType::Vine, &Vine::Make},
};

}  // namespace

// The caller owns the piece returned. Only the kind selects the maker; the cell is passed on for
// the maker to read its options.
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

// A kind without a check and a kind absent from the table both give an empty string, so an empty
// answer alone does not show that a piece can be made; HasBlockObstacle answers that.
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

// A kind without a case takes one cell, so a new larger kind needs its case here besides its table
// entry.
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

// Depends on the numeric order of GeneratableBlockType: 6 is a balloon without a colour, 7 to 12
// are balloons of colours 1 to 6, and 13 to 21 index kOthers. For example, 9 gives Balloon with
// colour 3, and 15 gives kOthers[2], which is PopCorn.
BlockLayerType ObstacleFactory::LayerOf(GeneratableBlockType kind, int* color) {
    const int value = static_cast<int>(kind);
    // Written for every kind, with 0 for one without a colour, so the caller's variable does not
    // keep an earlier value.
    if (color) *color = value >= 7 && value <= 12 ? value - 6 : 0;
    if (value >= 6 && value <= 12) return BlockLayerType::Balloon;
    // Entry i stands for value 13 + i, so the order here must follow the enum. A tenth entry would
    // also need the upper bound below raised to 22.
    static constexpr BlockLayerType kOthers[] = {
        BlockLayerType::ChickEgg,  BlockLayerType::GiftBox,    BlockLayerType::PopCorn,
        BlockLayerType::Paint,     BlockLayerType::Seal,       BlockLayerType::Tree,
        BlockLayerType::CarrotBox, BlockLayerType::BunnyDollS, BlockLayerType::Sponge};
    if (value >= 13 && value <= 21) return kOthers[value - 13];
    return BlockLayerType::None;
}

bool ObstacleFactory::IsObstacleLayer(BlockLayerType type) {
    const int v = static_cast<int>(type);
    // Inserting or moving values in BlockLayerType shifts this range. BunnyDollL lies inside it
    // but is left out, because its cells stay empty until another piece's placement fills them.
    return v >= 5 && v <= 41 && type != BlockLayerType::BunnyDollL;
}

}  // namespace pomerel

#pragma once

// The names the level texts use for the level enumerations (mission keys, ratio keys) and that
// tools print.  Included by level/LevelModel.h.

#include <array>
#include <string_view>
#include <utility>

#include "foundation/EnumNames.h"
#include "level/LevelModel.h"

namespace pomerel {

// A specialisation has to be visible before anything uses EnumNames for this type; a use that
// comes earlier would instantiate the general template instead, which the language does not allow.
// Keeping the specialisations beside the enumerations, through LevelModel.h, secures that order.
template <>
struct EnumNames<LevelModel::BlockLayerType> {
    // The size is written out and must grow with the list. One entry too many does not compile,
    // but one too few does: the array then ends in a pair with a zero value and an empty name. The
    // outer braces belong to std::array, the inner ones to the array it wraps.
    static constexpr std::array<std::pair<LevelModel::BlockLayerType, std::string_view>, 43> table{{
        {LevelModel::BlockLayerType::None, "None"},
        {LevelModel::BlockLayerType::RocketH, "RocketH"},
        {LevelModel::BlockLayerType::RocketV, "RocketV"},
        {LevelModel::BlockLayerType::Bomb, "Bomb"},
        {LevelModel::BlockLayerType::Rainbow, "Rainbow"},
        {LevelModel::BlockLayerType::Box, "Box"},
        {LevelModel::BlockLayerType::BoxColored, "BoxColored"},
        {LevelModel::BlockLayerType::Balloon, "Balloon"},
        {LevelModel::BlockLayerType::BalloonColored, "BalloonColored"},
        {LevelModel::BlockLayerType::Bush, "Bush"},
        {LevelModel::BlockLayerType::CarrotFarm, "CarrotFarm"},
        {LevelModel::BlockLayerType::ChickEgg, "ChickEgg"},
        {LevelModel::BlockLayerType::GiftBox, "GiftBox"},
        {LevelModel::BlockLayerType::BoxMetal, "BoxMetal"},
        {LevelModel::BlockLayerType::PopCorn, "PopCorn"},
        {LevelModel::BlockLayerType::EggRabbit, "EggRabbit"},
        {LevelModel::BlockLayerType::Paint, "Paint"},
        {LevelModel::BlockLayerType::Seal, "Seal"},
        {LevelModel::BlockLayerType::Tree, "Tree"},
        {LevelModel::BlockLayerType::CarrotBox, "CarrotBox"},
        {LevelModel::BlockLayerType::Cuckoo, "Cuckoo"},
        {LevelModel::BlockLayerType::BunnyDollS, "BunnyDollS"},
        {LevelModel::BlockLayerType::BunnyDollL, "BunnyDollL"},
        {LevelModel::BlockLayerType::Mole, "Mole"},
        {LevelModel::BlockLayerType::TreeL, "TreeL"},
        {LevelModel::BlockLayerType::ToyBox, "ToyBox"},
        {LevelModel::BlockLayerType::ColorChanger, "ColorChanger"},
        {LevelModel::BlockLayerType::Tractor, "Tractor"},
        {LevelModel::BlockLayerType::RabbitJump, "RabbitJump"},
        {LevelModel::BlockLayerType::Sponge, "Sponge"},
        {LevelModel::BlockLayerType::Crab, "Crab"},
        {LevelModel::BlockLayerType::BalloonNest, "BalloonNest"},
        {LevelModel::BlockLayerType::Mud, "Mud"},
        {LevelModel::BlockLayerType::Hen, "Hen"},
        {LevelModel::BlockLayerType::Brocoli, "Brocoli"},
        {LevelModel::BlockLayerType::Clover, "Clover"},
        {LevelModel::BlockLayerType::Pistachio, "Pistachio"},
        {LevelModel::BlockLayerType::GoldStone, "GoldStone"},
        {LevelModel::BlockLayerType::GrapeBox, "GrapeBox"},
        {LevelModel::BlockLayerType::MudBottle, "MudBottle"},
        {LevelModel::BlockLayerType::CornCan, "CornCan"},
        {LevelModel::BlockLayerType::BlockBasket, "BlockBasket"},
        {LevelModel::BlockLayerType::Block, "Block"},
    }};
};

// Covers lie over a cell apart from its block layer, so they have an enumeration and a table of
// their own.
template <>
struct EnumNames<LevelModel::CoverLayerType> {
    // Bubble, MetalJail and Vine are also mission names, while Jail appears only here. Renaming
    // one of the shared strings in this table leaves the mission's string as it was.
    static constexpr std::array<std::pair<LevelModel::CoverLayerType, std::string_view>, 5> table{{
        {LevelModel::CoverLayerType::None, "None"},
        {LevelModel::CoverLayerType::Bubble, "Bubble"},
        {LevelModel::CoverLayerType::Jail, "Jail"},
        {LevelModel::CoverLayerType::MetalJail, "MetalJail"},
        {LevelModel::CoverLayerType::Vine, "Vine"},
    }};
};

// Mission names are not always the block layer's names: the layer has BoxMetal, BoxColored and
// BalloonColored where missions have MetalBox, ColorBox and ColorBalloon. A string from one table
// therefore cannot be looked up in the other.
template <>
struct EnumNames<LevelModel::MissionType> {
    // The position in this table gives an enumerator no number. LevelManager's MissionScore casts
    // the enumerator itself and, for types without a case of their own, scores 1 to 38, so a new
    // mission needs a look there as well as a line here.
    static constexpr std::array<std::pair<LevelModel::MissionType, std::string_view>, 39> table{{
        {LevelModel::MissionType::None, "None"},
        {LevelModel::MissionType::Block_1, "Block_1"},
        {LevelModel::MissionType::Block_2, "Block_2"},
        {LevelModel::MissionType::Block_3, "Block_3"},
        {LevelModel::MissionType::Block_4, "Block_4"},
        {LevelModel::MissionType::Block_5, "Block_5"},
        {LevelModel::MissionType::Block_6, "Block_6"},
        {LevelModel::MissionType::Box, "Box"},
        {LevelModel::MissionType::Balloon, "Balloon"},
        {LevelModel::MissionType::Bush, "Bush"},
        {LevelModel::MissionType::Carrot, "Carrot"},
        {LevelModel::MissionType::Chick, "Chick"},
        {LevelModel::MissionType::MetalBox, "MetalBox"},
        {LevelModel::MissionType::PopCorn, "PopCorn"},
        {LevelModel::MissionType::Egg, "Egg"},
        {LevelModel::MissionType::Doll, "Doll"},
        {LevelModel::MissionType::Brocoli, "Brocoli"},
        {LevelModel::MissionType::Bubble, "Bubble"},
        {LevelModel::MissionType::ColorBalloon, "ColorBalloon"},
        {LevelModel::MissionType::Paint, "Paint"},
        {LevelModel::MissionType::Seal, "Seal"},
        {LevelModel::MissionType::Mole, "Mole"},
        {LevelModel::MissionType::RabbitJump, "RabbitJump"},
        {LevelModel::MissionType::ColorBox, "ColorBox"},
        {LevelModel::MissionType::Cuckoo, "Cuckoo"},
        {LevelModel::MissionType::Mud, "Mud"},
        {LevelModel::MissionType::ToyBox, "ToyBox"},
        {LevelModel::MissionType::ColorChanger, "ColorChanger"},
        {LevelModel::MissionType::Tree, "Tree"},
        {LevelModel::MissionType::GoldCarrot, "GoldCarrot"},
        {LevelModel::MissionType::Sponge, "Sponge"},
        {LevelModel::MissionType::Clover, "Clover"},
        {LevelModel::MissionType::Pistachio, "Pistachio"},
        {LevelModel::MissionType::MetalJail, "MetalJail"},
        {LevelModel::MissionType::GoldStone, "GoldStone"},
        {LevelModel::MissionType::GrapeBox, "GrapeBox"},
        {LevelModel::MissionType::CornCan, "CornCan"},
        {LevelModel::MissionType::BlockBasket, "BlockBasket"},
        {LevelModel::MissionType::Vine, "Vine"},
    }};
};

// These names write the plain colours as Block1 to Block6, without the underscore that the mission
// names carry.
template <>
struct EnumNames<LevelModel::GeneratableBlockType> {
    // Balloon colours have one entry each here, BalloonC1 to BalloonC6, where the block layer has
    // the single BalloonColored. LevelManager::RandomBlock compares the enumerators' numbers with
    // Block6: when a column lists NoBlock, kinds numbered up to Block6 are dropped. A new piece
    // must be numbered above Block6 to stay in such a column, wherever its line stands in this
    // table.
    static constexpr std::array<std::pair<LevelModel::GeneratableBlockType, std::string_view>, 23> table{{
        {LevelModel::GeneratableBlockType::Block1, "Block1"},
        {LevelModel::GeneratableBlockType::Block2, "Block2"},
        {LevelModel::GeneratableBlockType::Block3, "Block3"},
        {LevelModel::GeneratableBlockType::Block4, "Block4"},
        {LevelModel::GeneratableBlockType::Block5, "Block5"},
        {LevelModel::GeneratableBlockType::Block6, "Block6"},
        {LevelModel::GeneratableBlockType::Balloon, "Balloon"},
        {LevelModel::GeneratableBlockType::BalloonC1, "BalloonC1"},
        {LevelModel::GeneratableBlockType::BalloonC2, "BalloonC2"},
        {LevelModel::GeneratableBlockType::BalloonC3, "BalloonC3"},
        {LevelModel::GeneratableBlockType::BalloonC4, "BalloonC4"},
        {LevelModel::GeneratableBlockType::BalloonC5, "BalloonC5"},
        {LevelModel::GeneratableBlockType::BalloonC6, "BalloonC6"},
        {LevelModel::GeneratableBlockType::ChickEgg, "ChickEgg"},
        {LevelModel::GeneratableBlockType::GiftBox, "GiftBox"},
        {LevelModel::GeneratableBlockType::PopCorn, "PopCorn"},
        {LevelModel::GeneratableBlockType::Paint, "Paint"},
        {LevelModel::GeneratableBlockType::Seal, "Seal"},
        {LevelModel::GeneratableBlockType::Tree, "Tree"},
        {LevelModel::GeneratableBlockType::CarrotBox, "CarrotBox"},
        {LevelModel::GeneratableBlockType::BunnyDollS, "BunnyDollS"},
        {LevelModel::GeneratableBlockType::Sponge, "Sponge"},
        {LevelModel::GeneratableBlockType::NoBlock, "NoBlock"},
    }};
};

}  // namespace pomerel

// The record's own rules: goal and ratio dictionaries, cell options, layer goals and the name tables.
#include <gtest/gtest.h>

#include <set>

#include "level/LevelModel.h"

namespace pomerel {
namespace {

using B = LevelModel::BlockLayerType;
using C = LevelModel::CoverLayerType;
using M = LevelModel::MissionType;
using G = LevelModel::GeneratableBlockType;

TEST(LevelModel, NewRecordDefaults) {
    LevelModel level;
    EXPECT_EQ(level.id, 0);
    // A fresh record holds 50 moves, although the text format treats 0 as the value to leave out.
    EXPECT_EQ(level.move, 50);
    EXPECT_FALSE(level.isHard);
    EXPECT_EQ(level.scores, (std::vector<int32_t>{100, 200, 300}));
    EXPECT_TRUE(level.missions.Empty());
    EXPECT_TRUE(level.cells.empty());
    LevelModel::CellModel cell;
    EXPECT_EQ(cell.x, 0);  // only the text's omission rule uses -1
    EXPECT_EQ(cell.y, 0);
    EXPECT_FALSE(cell.blockOptions.has_value());
}

TEST(LevelModel, EditorsNewLevelHasNineFullColumnsAndPlacedCells) {
    LevelModel level = LevelModel::NewLevel(12);
    ASSERT_EQ(level.blockRatio.size(), 9u);
    for (const auto& ratio : level.blockRatio) {
        ASSERT_EQ(ratio.Count(), 6u);
        // Kinds 0 to 5 are Block1 to Block6, the six colours, so a new level drops no special
        // kind.
        for (int k = 0; k < 6; ++k) EXPECT_EQ(ratio.GetValue(static_cast<G>(k)), 100);
    }
    ASSERT_EQ(level.cells.size(), 81u);
    EXPECT_EQ(level.Cell(7, 3)->x, 7);
    EXPECT_EQ(level.Cell(7, 3)->y, 3);
    // Cells lie row by row: column 7 of row 3 is index 7 + 27 = 34.
    EXPECT_EQ(level.Cell(7, 3), &level.cells[7 + 9 * 3]);
    // The bounds are checked per axis. Without that, (9, 0) would land on index 9, which is the
    // first cell of the next row.
    EXPECT_EQ(level.Cell(9, 0), nullptr);
    EXPECT_EQ(level.Cell(0, -1), nullptr);
    EXPECT_EQ(level.UsableColors(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

// The goals behave as an ordered dictionary. The order matters because the writer puts them into
// the text as they stand.
TEST(LevelModel, MissionKeepsInsertionOrderAndReplacesInPlace) {
    LevelModel::Mission missions;
    missions.SetValue(M::Box, 10);
    missions.SetValue(M::Block_1, 20);
    // Setting a known key changes the count where it is; removing and adding it again would move
    // Box behind Block_1.
    missions.SetValue(M::Box, 12);
    ASSERT_EQ(missions.Count(), 2u);
    EXPECT_EQ(missions.Entries()[0], (LevelModel::Mission::Entry{M::Box, 12}));
    EXPECT_EQ(missions.Entries()[1], (LevelModel::Mission::Entry{M::Block_1, 20}));
    EXPECT_TRUE(missions.HasMission(M::Block_1));
    // An absent goal counts as 0, the same as a goal stored with 0, so HasMission is the way to
    // tell them apart.
    EXPECT_EQ(missions.GetValue(M::Vine), 0);
    missions.RemoveKey(M::Box);
    missions.RemoveKey(M::Vine);  // absent: nothing happens
    EXPECT_FALSE(missions.HasMission(M::Box));
    EXPECT_EQ(missions.Count(), 1u);
}

// SetValue treats 0 as removal, while Put stores whatever it is given. The difference counts
// because a kind that is present can be drawn whatever its value.
TEST(LevelModel, RatioSetValueOfZeroRemovesTheKind) {
    LevelModel::BlockRatio ratio;
    ratio.SetValue(G::Block2, 100);
    ratio.SetValue(G::Balloon, 30);
    ratio.SetValue(G::Block2, 0);
    EXPECT_FALSE(ratio.HasValue(G::Block2));
    EXPECT_TRUE(ratio.HasValue(G::Balloon));
    ratio.SetValue(G::Seal, 0);  // never added
    EXPECT_EQ(ratio.Count(), 1u);
    ratio.Put(G::Seal, 0);  // what a text says is kept, 0 included
    EXPECT_TRUE(ratio.HasValue(G::Seal));
}

TEST(LevelModel, CellOptionAccessors) {
    LevelModel::CellModel cell;
    EXPECT_EQ(cell.Color(), 0);  // no options at all
    // The first option set creates the dictionary that a plain cell does without.
    cell.SetColor(3);
    // Options are kept as text, even those that the game reads as numbers.
    EXPECT_EQ(cell.Option("Color"), "3");
    EXPECT_EQ(cell.Group(), 0);  // key missing
    cell.SetColor(5);
    EXPECT_EQ(cell.blockOptions->size(), 1u);  // replaced, not added
    EXPECT_EQ(cell.Color(), 5);

    struct Case {
        // An option counts as a number only if the whole text is one. A leading sign is accepted;
        // a leading space, trailing letters, a fraction or a value beyond 32 bits makes it 0.
        const char* text;
        int32_t value;
    };
    for (const Case& c : {Case{"abc", 0}, Case{"", 0}, Case{"12", 12}, Case{"-4", -4}, Case{"+7", 7},
                          Case{"3x", 0}, Case{" 3", 0}, Case{"2.5", 0}, Case{"99999999999", 0}}) {
        // SetOption stores the text unchecked; the reading in Health() turns bad text into 0.
        cell.SetOption("Health", c.text);
        EXPECT_EQ(cell.Health(), c.value) << '"' << c.text << '"';
    }
}

TEST(LevelModel, ClearingLayers) {
    LevelModel::CellModel cell;
    cell.blockLayer = B::Box;
    cell.coverLayer = C::MetalJail;
    // Cover and block share the one set of options, and a metal jail's second layer is kept here
    // as a Health of 2.
    cell.SetHealth(2);
    cell.ClearCoverLayer();
    EXPECT_EQ(cell.coverLayer, C::None);
    EXPECT_EQ(cell.Health(), 2);  // the cover goes, the options stay

    cell.coverLayer = C::MetalJail;
    // Removing the block throws away the shared options, so the cover that stays loses its Health
    // with them.
    cell.ClearBlockLayer();
    EXPECT_EQ(cell.blockLayer, B::None);
    EXPECT_EQ(cell.coverLayer, C::MetalJail);
    EXPECT_FALSE(cell.blockOptions.has_value());
    EXPECT_EQ(cell.Health(), 0);  // the two-layer jail is now one layer
}

TEST(LevelModel, LayerGoals) {
    // A layer and the goal that clearing it counts towards, with None for layers that serve no
    // goal.
    struct Case {
        B layer;
        M mission;
    };
    // Layer and goal numbers are separate series, so a cast cannot replace the mapping, and names
    // may differ as well, as with Hen and Chick. The number 42 lies in the gap between the last
    // ordinary layer, 41, and Block at 100; it and negative numbers give None instead of failing.
    for (const Case& c : {Case{B::None, M::None},
                          Case{B::Block, M::None},
                          Case{B::Rainbow, M::None},
                          Case{B::Box, M::Box},
                          Case{B::BoxColored, M::ColorBox},
                          Case{B::CarrotFarm, M::Carrot},
                          Case{B::GiftBox, M::None},
                          Case{B::BoxMetal, M::MetalBox},
                          Case{B::EggRabbit, M::Egg},
                          Case{B::CarrotBox, M::GoldCarrot},
                          Case{B::BunnyDollL, M::Doll},
                          Case{B::TreeL, M::Tree},
                          Case{B::Tractor, M::None},
                          Case{B::Crab, M::Bubble},
                          Case{B::BalloonNest, M::Balloon},
                          Case{B::Hen, M::Chick},
                          Case{B::MudBottle, M::Mud},
                          Case{B::BlockBasket, M::BlockBasket},
                          Case{static_cast<B>(42), M::None},
                          Case{static_cast<B>(-3), M::None}}) {
        EXPECT_EQ(LevelModel::Mission::ConvertMissionType(c.layer), c.mission) << static_cast<int>(c.layer);
    }
    // Covers have an overload of their own, since the same number means something else in each
    // enumeration.
    EXPECT_EQ(LevelModel::Mission::ConvertMissionType(C::None), M::None);
    EXPECT_EQ(LevelModel::Mission::ConvertMissionType(C::Bubble), M::Bubble);
    EXPECT_EQ(LevelModel::Mission::ConvertMissionType(C::Jail), M::None);
    EXPECT_EQ(LevelModel::Mission::ConvertMissionType(C::MetalJail), M::MetalJail);
    EXPECT_EQ(LevelModel::Mission::ConvertMissionType(C::Vine), M::Vine);

    LevelModel::CellModel cell;
    cell.blockLayer = B::Seal;
    cell.coverLayer = C::Vine;
    // The two layers of one cell are asked separately, so a single cell can serve two goals.
    EXPECT_EQ(cell.BlockLayerMission(), M::Seal);
    EXPECT_EQ(cell.CoverLayerMission(), M::Vine);
}

// Every table covers its enumeration once, with the game's numbers.
template <class E>
void ExpectTable(size_t count, std::initializer_list<std::pair<int, std::string_view>> samples) {
    const auto& table = EnumNames<E>::table;
    EXPECT_EQ(table.size(), count);
    // Sets drop duplicates, so a number or name entered twice leaves fewer than count entries even
    // when the table has the right length.
    std::set<int> values;
    std::set<std::string_view> names;
    for (const auto& [value, name] : table) {
        values.insert(static_cast<int>(value));
        names.insert(name);
    }
    EXPECT_EQ(values.size(), count);
    EXPECT_EQ(names.size(), count);
    for (const auto& [value, name] : samples) EXPECT_EQ(NameOf(static_cast<E>(value)), name) << value;
}

TEST(LevelModel, NameTables) {
    // 43 is 0 to 41 plus Block at 100. Names such as Brocoli have to stay as they are spelled,
    // because level texts may name layers.
    ExpectTable<B>(
        43, {{0, "None"}, {100, "Block"}, {5, "Box"}, {24, "TreeL"}, {34, "Brocoli"}, {41, "BlockBasket"}});
    ExpectTable<C>(5, {{1, "Bubble"}, {2, "Jail"}, {4, "Vine"}});
    // Goal colours start at 1 with an underscore, while the drawn kinds in the next table start at
    // 0 without one, so Block_1 and Block1 differ in both name and number.
    ExpectTable<M>(39, {{1, "Block_1"}, {6, "Block_6"}, {7, "Box"}, {28, "Tree"}, {38, "Vine"}});
    ExpectTable<G>(23, {{0, "Block1"}, {5, "Block6"}, {7, "BalloonC1"}, {12, "BalloonC6"}, {22, "NoBlock"}});
    EXPECT_EQ(EnumFromName<M>("Block_1"), M::Block_1);
    EXPECT_EQ(EnumFromName<G>("Block1"), G::Block1);
    // Lookup is case-sensitive.
    EXPECT_FALSE(EnumFromName<M>("block_1").has_value());
}

}  // namespace
}  // namespace pomerel

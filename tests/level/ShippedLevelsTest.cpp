// Every level the game ships: it reads, it is written back byte for byte, and it keeps the rules the
// board relies on.  The list names exactly the shipped levels with their goals.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "level/LevelManager.h"
#include "level/LevelText.h"

namespace pomerel {
namespace {

namespace fs = std::filesystem;
using G = LevelModel::GeneratableBlockType;

// Checks the level files in the game's resources against the code that reads and writes them and
// against the rules of the board. The files are found by name and keyed by number, then parsed
// with LevelText, and the tests look at the resulting models. Some tests hold for each level
// alone, one compares the levels with list.txt, and the last two ask for particular content.
// Reading is done in binary mode because the written text is compared with the file byte for byte.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

// level number -> file, for every resources/Levels/level_N.txt
std::map<int, fs::path> ShippedLevels() {
    // The map is ordered by number, so the tests go through the levels in ascending order whatever
    // order the folder gives.
    std::map<int, fs::path> levels;
    // The whole name has to match, and the number may not start with a zero: level_10.txt gives
    // 10, while level_07.txt and list.txt are passed over. So two files can never claim the same
    // number.
    const std::regex name(R"(level_([1-9][0-9]*)\.txt)");
    for (const auto& entry : fs::directory_iterator(fs::path(POMEREL_RESOURCES) / "Levels")) {
        std::smatch match;
        // The match keeps iterators into this string, so it needs a name and must live as long as
        // match is used.
        const std::string file = entry.path().filename().string();
        if (std::regex_match(file, match, name)) levels[std::stoi(match[1])] = entry.path();
    }
    return levels;
}

// What one cell of a placed piece gives its goal, in hundredths: a piece of 2 x 2 cells gives its share from each
// cell (a carrot farm nine carrots, a toy box one toy a health point, a large tree or a basket one); a
// grape box gives the bunches of the level's colours (of 1, 3, 5 and 6: a group never takes the sixth
// colour's on a level of five).
int GivenByCell(const LevelModel::CellModel& cell, int grapesWithin) {
    using B = LevelModel::BlockLayerType;
    switch (cell.blockLayer) {
        case B::CarrotFarm: return 9 * 100 / 4;
        case B::ToyBox: return cell.Health() * 100 / 4;
        case B::TreeL:
        case B::BlockBasket: return 100 / 4;
        case B::GrapeBox: return grapesWithin * 100;
        default: return 100;
    }
}

// Kinds that make what their goal counts for as long as they stand.
bool IsSpawner(LevelModel::BlockLayerType layer) {
    using B = LevelModel::BlockLayerType;
    return layer == B::Crab || layer == B::BalloonNest || layer == B::EggRabbit || layer == B::Hen;
}

TEST(ShippedLevels, ReadAndWriteBackUnchanged) {
    const auto levels = ShippedLevels();
    // Without a lower limit, an empty or wrong folder would leave the loop with nothing to do and
    // the test would pass.
    ASSERT_GE(levels.size(), 8u);
    for (const auto& [number, path] : levels) {
        SCOPED_TRACE(path.filename().string());
        const std::string text = ReadAll(path);
        std::string error;
        auto level = LevelText::ReadLevel(text, &error);
        ASSERT_TRUE(level.has_value()) << error;
        EXPECT_EQ(LevelText::WriteLevel(*level), text);
    }
}

TEST(ShippedLevels, KeepTheBoardsRules) {
    for (const auto& [number, path] : ShippedLevels()) {
        SCOPED_TRACE(path.filename().string());
        auto level = LevelText::ReadLevel(ReadAll(path));
        ASSERT_TRUE(level.has_value());
        EXPECT_EQ(level->id, number);
        EXPECT_FALSE(level->missions.Empty());
        ASSERT_EQ(level->blockRatio.size(), 9u);
        EXPECT_FALSE(level->UsableColors().empty());
        for (int i = 0; i < LevelModel::CellCount; ++i) {
            const auto& cell = level->cells[static_cast<size_t>(i)];
            EXPECT_EQ(cell.x, i % 9);
            EXPECT_EQ(cell.y, i / 9);
            EXPECT_TRUE(IsDefined(cell.blockLayer)) << i;
            EXPECT_TRUE(IsDefined(cell.coverLayer)) << i;
            if (cell.blockLayer == LevelModel::BlockLayerType::Block) {
                EXPECT_GE(cell.Color(), 1);
                EXPECT_LE(cell.Color(), 6);
            }
            if (cell.isHole) {
                EXPECT_EQ(cell.blockLayer, LevelModel::BlockLayerType::None) << i;
                EXPECT_EQ(cell.coverLayer, LevelModel::CoverLayerType::None) << i;
            }
        }
        // Goals of a layer ask for exactly what the pieces placed give, unless a spawner on the
        // board makes more of it without end.
        int grapesWithin = 0;
        for (int colour : level->UsableColors()) grapesWithin += colour == 1 || colour == 3 || colour >= 5;
        for (const auto& [type, count] : level->missions) {
            if (static_cast<int>(type) <= 6) continue;  // colours come from the top without end
            int given = 0;  // in hundredths: a cell of a larger piece gives a share
            bool endless = false;
            for (const auto& cell : level->cells) {
                if (cell.isHole) continue;
                if (cell.CoverLayerMission() == type) given += 100;
                if (cell.BlockLayerMission() != type) continue;
                endless |= IsSpawner(cell.blockLayer);
                given += GivenByCell(cell, grapesWithin);
            }
            if (!endless) {
                EXPECT_EQ(given, count * 100) << NameOf(type);
            }
        }
    }
}

TEST(ShippedLevels, ListMatchesTheLevels) {
    const std::string text = ReadAll(fs::path(POMEREL_RESOURCES) / "Levels" / "list.txt");
    std::string error;
    auto list = LevelText::ReadLevelList(text, &error);
    ASSERT_TRUE(list.has_value()) << error;
    EXPECT_EQ(LevelText::WriteLevelList(*list), text);
    const auto levels = ShippedLevels();
    // Catches a level file added without a list entry, which the loop over the list alone would
    // not notice.
    ASSERT_EQ(list->size(), levels.size());
    for (const auto& entry : *list) {
        SCOPED_TRACE(entry.id);
        // Has to stop the test here, because at() below throws for an id without a file.
        ASSERT_TRUE(levels.count(entry.id));
        auto level = LevelText::ReadLevel(ReadAll(levels.at(entry.id)));
        ASSERT_TRUE(level.has_value());
        // The list repeats the hard flag and the goals of each level, so a change to a level file
        // must be made in list.txt too.
        EXPECT_EQ(entry.isHard, level->isHard);
        EXPECT_EQ(entry.missions, level->missions);
    }
}

TEST(ShippedLevels, FirstLevelIsGentleAndCarriesItemsForACombination) {
    auto level = LevelText::ReadLevel(ReadAll(fs::path(POMEREL_RESOURCES) / "Levels" / "level_1.txt"));
    ASSERT_TRUE(level.has_value());
    EXPECT_LE(level->UsableColors().size(), 4u);
    std::set<LevelModel::BlockLayerType> items;
    // The set keeps one of each kind, so it answers whether an item occurs, not how often. For
    // rockets, either direction will do.
    for (const auto& cell : level->cells) items.insert(cell.blockLayer);
    EXPECT_TRUE(items.count(LevelModel::BlockLayerType::Bomb));
    EXPECT_TRUE(items.count(LevelModel::BlockLayerType::Rainbow));
    EXPECT_TRUE(items.count(LevelModel::BlockLayerType::RocketH) ||
                items.count(LevelModel::BlockLayerType::RocketV));
}

TEST(ShippedLevels, HolesANoBlockColumnAndTheFirstObstaclesAreThere) {
    // The flags are gathered over all levels and are never cleared between them, so the features
    // may be spread over different files. A box counts only if the same cell has health 3.
    bool hole = false, noBlock = false, box3 = false, bubble = false, jail = false;
    for (const auto& [number, path] : ShippedLevels()) {
        auto level = LevelText::ReadLevel(ReadAll(path));
        ASSERT_TRUE(level.has_value());
        for (const auto& ratio : level->blockRatio) noBlock |= ratio.HasValue(G::NoBlock);
        for (const auto& cell : level->cells) {
            hole |= cell.isHole;
            box3 |= cell.blockLayer == LevelModel::BlockLayerType::Box && cell.Health() == 3;
            bubble |= cell.coverLayer == LevelModel::CoverLayerType::Bubble;
            jail |= cell.coverLayer == LevelModel::CoverLayerType::Jail;
        }
    }
    EXPECT_TRUE(hole && noBlock && box3 && bubble && jail);
}

}  // namespace
}  // namespace pomerel

// The plain obstacles and the metal jail and vine through the real pomerel-sim: hand-made levels
// tapped as a level designer checks them.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include "BoardFixture.h"
#include "SimRunner.h"
#include "TempDir.h"
#include "level/LevelText.h"

namespace pomerel::test {
namespace {

std::string WriteLevel(const TempDir& dir, const std::string& name, const LevelModel& level) {
    const auto path = dir / (name + ".txt");
    std::ofstream(path) << LevelText::WriteLevel(level);
    return path.string();
}

LevelModel::CellModel& CellOf(LevelModel& level, int x, int y) {
    return level.cells[x + 9 * y];
}

// The simulator's entry for a cell: {"piece":…,"color":…,"health":…,"cover":…
std::string Entry(const std::string& piece, int color, int health, const std::string& cover) {
    return "{\"piece\":\"" + piece + "\",\"color\":" + std::to_string(color) +
           ",\"health\":" + std::to_string(health) + ",\"cover\":\"" + cover + "\"";
}

TEST(PlainObstacleSim, ARocketThroughTheItemOnlyKindsAndTheCovers) {
    // Along the bottom row from the rocket: a metal box, a tree, a corn can, a seal, a 1 in a metal
    // jail of two layers, a 2 under a vine, and the pair of 3s.
    TempDir dir;
    LevelModel level = DrawLevel({"", "", "", "", "", "", "", "_______44", "h____1233"}, {}, 10,
                                 Goals({{MissionType::Tree, 1}, {MissionType::MetalJail, 1}}));
    CellOf(level, 1, 0).blockLayer = BlockLayerType::BoxMetal;
    CellOf(level, 2, 0).blockLayer = BlockLayerType::Tree;
    CellOf(level, 3, 0).blockLayer = BlockLayerType::CornCan;
    CellOf(level, 4, 0).blockLayer = BlockLayerType::Seal;
    CellOf(level, 5, 0).coverLayer = CoverLayerType::MetalJail;
    CellOf(level, 5, 0).SetHealth(2);
    CellOf(level, 6, 0).coverLayer = CoverLayerType::Vine;
    const std::string out = RunSim("tap --level-file " + WriteLevel(dir, "row", level) + " 0,0 --json").text;
    EXPECT_NE(out.find("\"state\":\"Playing\""), std::string::npos) << out;
    EXPECT_NE(out.find("\"goalsLeft\":{\"Tree\":0,\"MetalJail\":1}"), std::string::npos) << out;
    EXPECT_NE(out.find(Entry("BoxMetal", 0, 1, "None")), std::string::npos) << out;
    EXPECT_NE(out.find(Entry("CornCan", 0, 1, "None")), std::string::npos) << out;
    EXPECT_NE(out.find(Entry("Seal", 0, 3, "None")), std::string::npos) << out;
    EXPECT_EQ(out.find("\"Tree\",\"color\""), std::string::npos) << out;
    EXPECT_NE(out.find(Entry("Block", 1, 0, "MetalJail")), std::string::npos) << out;
    EXPECT_NE(out.find(Entry("Block", 2, 0, "None")), std::string::npos) << out;  // the vine is cut
}

TEST(PlainObstacleSim, AGiftBoxOpenedByThreeMatchesLeavesAnItem) {
    // Three pairs stacked beside the gift box: each tap hits it once, the third opens it.
    TempDir dir;
    LevelModel level = DrawLevel({"", "", "", "_3", "_3", "_2", "_2", "_1", "_1"});
    CellOf(level, 0, 0).blockLayer = BlockLayerType::GiftBox;
    const std::string out =
        RunSim("tap --level-file " + WriteLevel(dir, "gift", level) + " 1,0 1,0 1,0 --json").text;
    EXPECT_NE(out.find("\"refused\":0"), std::string::npos) << out;
    EXPECT_NE(out.find("\"movesLeft\":17"), std::string::npos) << out;
    const bool item = out.find("\"board\":[{\"piece\":\"RocketH\"") != std::string::npos ||
                      out.find("\"board\":[{\"piece\":\"RocketV\"") != std::string::npos ||
                      out.find("\"board\":[{\"piece\":\"Bomb\"") != std::string::npos;
    EXPECT_TRUE(item) << out;
}

}  // namespace
}  // namespace pomerel::test

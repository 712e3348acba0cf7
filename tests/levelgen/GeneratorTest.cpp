// The level generator and the designer report, run as a level designer runs them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "SimRunner.h"
#include "TempDir.h"
#include "level/LevelText.h"

namespace pomerel::test {
namespace {

namespace fs = std::filesystem;

// Runs the generate and report commands of the simulator and checks the files they leave in a
// temporary folder. The generator tests put marker files in the folder first, then read the new
// levels back through LevelText and compare their goals with the pieces on the board. The report
// test supplies a table of player results and looks for its figures in the Markdown and CSV
// output. The run's exit status is asserted before its files are read, so a failed run shows its
// own text.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

// Level 161 brings in the carrot farm; 160 is an ordinary level before it.
TEST(Generator, ARangeIsTheSameOnAnyThreadCountAndLeavesTheRestAlone) {
    // Separate folders, each prepared in the same way, so that the thread count is the one thing
    // that differs between the two runs.
    TempDir one, two;
    for (const TempDir* dir : {&one, &two}) {
        // Not a level at all: the run would fail on it if it had to read it, and would replace it
        // if it strayed outside 160 to 161.
        std::ofstream(*dir / "level_159.txt") << "kept as it is";
        std::ofstream(*dir / "list.txt") << R"([{"id":159,"missions":{"Box":3}}])";
    }
    const SimOutput a =
        RunSim("generate --from 160 --to 161 --threads 1 --out " + one.Path().string(), false, 300);
    const SimOutput b =
        RunSim("generate --from 160 --to 161 --threads 2 --out " + two.Path().string(), false, 300);
    ASSERT_EQ(a.status, 0) << a.text;
    ASSERT_EQ(b.status, 0) << b.text;
    EXPECT_NE(a.text.find("generate: 2/2 levels"), std::string::npos) << a.text;  // the progress line
    // The list is compared as well, since levels finished in another order must not change the
    // order of its entries.
    for (const char* file : {"level_160.txt", "level_161.txt", "list.txt"}) {
        EXPECT_EQ(ReadAll(one / file), ReadAll(two / file)) << file;
    }
    EXPECT_EQ(ReadAll(one / "level_159.txt"), "kept as it is");

    auto list = LevelText::ReadLevelList(ReadAll(one / "list.txt"));
    ASSERT_TRUE(list.has_value());
    // The entry for 159 that was there before, and the two new ones merged in behind it by number.
    ASSERT_EQ(list->size(), 3u);
    EXPECT_EQ((*list)[0].id, 159);
    EXPECT_EQ((*list)[0].missions.GetValue(LevelModel::MissionType::Box), 3);

    auto tutorial = LevelText::ReadLevel(ReadAll(one / "level_161.txt"));
    ASSERT_TRUE(tutorial.has_value());
    EXPECT_EQ((*list)[2].missions, tutorial->missions);
    int farms = 0;
    for (const auto& cell : tutorial->cells)
        farms += cell.blockLayer == LevelModel::BlockLayerType::CarrotFarm;
    EXPECT_GT(farms, 0);
    // farms counts cells, and a farm covers 2 x 2 of them: 8 cells are 2 farms, which ask for 18
    // carrots.
    EXPECT_EQ(tutorial->missions.GetValue(LevelModel::MissionType::Carrot), farms / 4 * 9);
}

// A designer mending one family makes again only the levels holding it.  Level 1101 brings in the
// grape box on five colours: a group never takes the sixth colour's bunch, so the goal asks for the
// other three of each box.
TEST(Generator, MakesOnlyTheListedLevelsOfTheRange) {
    TempDir dir;
    // 1100 lies inside the range but is not listed, so it must stay untouched. 1102 is not listed
    // either and must not appear. The list is given out of order on purpose of the check that
    // order does not matter.
    std::ofstream(dir / "level_1100.txt") << "kept as it is";
    const SimOutput out =
        RunSim("generate --from 1099 --to 1102 --levels 1101,1099 --out " + dir.Path().string(), false, 300);
    ASSERT_EQ(out.status, 0) << out.text;
    EXPECT_NE(out.text.find("generated 2 levels"), std::string::npos) << out.text;
    EXPECT_EQ(ReadAll(dir / "level_1100.txt"), "kept as it is");
    EXPECT_FALSE(fs::exists(dir / "level_1102.txt"));

    auto tutorial = LevelText::ReadLevel(ReadAll(dir / "level_1101.txt"));
    ASSERT_TRUE(tutorial.has_value());
    int boxes = 0;
    for (const auto& cell : tutorial->cells) boxes += cell.blockLayer == LevelModel::BlockLayerType::GrapeBox;
    EXPECT_GT(boxes, 0);
    // A grape box takes one cell, so the cell count is the box count: 4 boxes would ask for 12.
    EXPECT_EQ(tutorial->missions.GetValue(LevelModel::MissionType::GrapeBox), 3 * boxes);
}

TEST(Generator, RefusesARangeOutsideTheGame) {
    TempDir dir;
    // The start is valid and the end is one past the last level. The whole request is refused, not
    // cut down to 1990 to 2000.
    const SimOutput out = RunSim("generate --from 1990 --to 2001 --out " + dir.Path().string());
    EXPECT_EQ(out.status, 1) << out.text;
    EXPECT_NE(out.text.find("levels run from 1 to 2000"), std::string::npos) << out.text;
}

TEST(Report, PutsThePlayersBesideTheBotsAndDrawsThePlot) {
    TempDir dir;
    // As a play log prints it: whitespace between the fields, a percentage for the win rate.
    std::ofstream(dir / "players.txt") << "# levels played this week\n"
                                          "level starts wins win_rate avg_moves_used boosters_bought\n"
                                          "1 40 38 95% 9.5 0\n"
                                          "2 30 12 40% 17.5 4\n";
    // All three outputs come from one run. The player rows are matched by level number, so the
    // file needs a row for each level whose figures are checked below.
    const SimOutput out =
        RunSim("report --from 1 --to 2 --runs 3 --lookahead-runs 1 --players " +
               (dir / "players.txt").string() + " --md " + (dir / "report.md").string() + " --csv " +
               (dir / "report.csv").string() + " --png " + (dir / "plot.png").string());
    ASSERT_EQ(out.status, 0) << out.text;
    const std::string md = ReadAll(dir / "report.md");
    EXPECT_NE(md.find("| players |"), std::string::npos) << md;
    // The 95% of the input is turned into a fraction: 0.95 here and 0.950 in the CSV, where the
    // moves also gain a digit, 9.50.
    EXPECT_NE(md.find(" 40 | 0.95 | 9.5 | 0 |"), std::string::npos) << md;
    EXPECT_NE(md.find(" 30 | 0.40 | 17.5 | 4 |"), std::string::npos) << md;
    const std::string csv = ReadAll(dir / "report.csv");
    EXPECT_NE(csv.find(",40,0.950,9.50,0\n"), std::string::npos) << csv;
    // A PNG file starts with a byte that is not text, followed by these three letters, hence the
    // offset of 1.
    EXPECT_EQ(ReadAll(dir / "plot.png").substr(1, 3), "PNG");

    // Without a level column the rows cannot be matched to levels, so the command stops with
    // status 1 and says which column is missing.
    std::ofstream(dir / "bad.txt") << "starts wins\n3 1\n";
    const SimOutput bad = RunSim("report --from 1 --to 1 --runs 1 --players " + (dir / "bad.txt").string());
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.text.find("names no level column"), std::string::npos) << bad.text;
}

}  // namespace
}  // namespace pomerel::test

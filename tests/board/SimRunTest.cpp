// The real pomerel-sim over every shipped level, over awkward boards, and over the recorded replays.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "BoardFixture.h"
#include "SimRunner.h"
#include "TempDir.h"
#include "level/LevelText.h"

namespace pomerel::test {
namespace {

// The unnamed stream is destroyed at the end of its statement, so the text is flushed and the file
// closed before the path goes back to a caller that starts the sim on it. A second level under the
// same name replaces the first.
std::string WriteLevel(const TempDir& dir, const std::string& name, const LevelModel& level) {
    const auto path = dir / (name + ".txt");
    std::ofstream(path) << LevelText::WriteLevel(level);
    return path.string();
}

TEST(SimRun, EveryShippedLevelPlaysToItsEnd) {
    std::vector<std::filesystem::path> levels;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(POMEREL_RESOURCES) + "/Levels")) {
        // rfind with start position 0 can match only at the very beginning, so this is a prefix
        // test.
        if (entry.path().filename().string().rfind("level_", 0) == 0) levels.push_back(entry.path());
    }
    ASSERT_FALSE(levels.empty());
    // A directory is listed in no fixed order; sorting makes the sample below take the same levels
    // on each run. The order is by text, so level_10 comes before level_2.
    std::sort(levels.begin(), levels.end());
    // Kept short when the game ships many levels: an even sample of 40 of them.
    const size_t step = std::max<size_t>(1, levels.size() / 40);
    // The division rounds down: 100 levels give a step of 2 and 50 levels played, while 79 give a
    // step of 1 and all are played. The lower limit of 1 matters below 40 levels, where a step of
    // 0 would never end the loop.
    for (size_t i = 0; i < levels.size(); i += step) {
        const std::string name = levels[i].filename().string();
        for (const char* bot : {"greedy", "random"}) {
            const SimOutput out =
                RunSim("play --level-file " + levels[i].string() + " --runs 3 --seed 5 --bot " + bot +
                       " --boosters rocket,bomb,rainbow --json");
            EXPECT_EQ(out.status, 0) << name << ": " << out.text;
            EXPECT_NE(out.text.find("\"runs\":3"), std::string::npos) << name << ": " << out.text;
        }
    }
}

TEST(SimRun, AwkwardBoardsPlayToTheirEnd) {
    TempDir dir;
    // Holes in a checker pattern.
    std::vector<std::string> holes;
    // Even rows start with '0' and odd rows with '.', so no two cells drawn alike share a side.
    for (int r = 0; r < 9; ++r) holes.push_back(r % 2 ? ".0.0.0.0." : "0.0.0.0.0");
    LevelModel holey = DrawLevel(holes, {}, 15, Goals({{MissionType::Block_1, 30}}), true);
    for (auto& cell : holey.cells) {
        if (!cell.isHole) cell.blockLayer = BlockLayerType::None;
    }
    // Every column generates a single colour.
    LevelModel columns = DrawLevel({}, {}, 15, Goals({{MissionType::Block_2, 40}}), true);
    for (int x = 0; x < 9; ++x) {
        // Emptied first, so that no ratio set by DrawLevel stays beside the one put in next.
        columns.blockRatio[x] = {};
        // x % 3 runs 0, 1, 2, 0 and so on, so neighbouring columns get different values here.
        columns.blockRatio[x].Put(static_cast<GeneratableBlockType>(x % 3), 100);
    }
    columns.blockRatio[0].Put(GeneratableBlockType::Block2, 100);
    for (auto& cell : columns.cells) cell.blockLayer = BlockLayerType::None;
    // No group anywhere and nothing to shuffle into one: isolated blocks of different colours.
    LevelModel stuck = DrawLevel({"1.2.3", ".....", "3.1.2"}, {}, 10, Goals({{MissionType::Block_1, 5}}));
    // A board of one colour with columns that generate nothing.
    LevelModel single = DrawLevel({"", "", "", "", "", "", "", "111111111", "111111111"}, {}, 5,
                                  Goals({{MissionType::Block_1, 100}}));

    // Only the first entry spells out its pair type; the braced ones after it take the same type.
    // The list holds copies of the levels.
    for (const auto& [name, level] :
         {std::pair{"holes", holey}, {"columns", columns}, {"stuck", stuck}, {"single", single}}) {
        const std::string path = WriteLevel(dir, name, level);
        for (const char* bot : {"greedy", "random"}) {
            const SimOutput out =
                RunSim("play --level-file " + path + " --runs 5 --seed 3 --bot " + bot + " --json");
            // Winning is not required, since some of these boards may offer no move: the sim has
            // to exit normally and report all five runs.
            EXPECT_EQ(out.status, 0) << name << ": " << out.text;
            EXPECT_NE(out.text.find("\"runs\":5"), std::string::npos) << name << ": " << out.text;
        }
    }
}

TEST(SimRun, TheSameSeedPlaysTheSameGames) {
    const std::string level = std::string(POMEREL_RESOURCES) + "/Levels/level_5.txt";
    // A rate per second depends on how fast the machine ran, so the text is cut before that key
    // and whatever follows it is not compared. Without the key, find gives npos and the whole text
    // is kept.
    auto strip = [](std::string s) { return s.substr(0, s.find("\"tapsPerSecond\"")); };
    for (const char* bot : {"random", "lookahead"}) {
        const std::string play = "play --level-file " + level + " --runs 4 --seed 11 --bot " + bot + " --json";
        const SimOutput a = RunSim(play);
        const SimOutput b = RunSim(play);
        ASSERT_EQ(a.status, 0) << a.text;
        EXPECT_EQ(strip(a.text), strip(b.text)) << bot;
    }
}

TEST(SimRun, ScenarioTapsGiveWhatTheRulesGive) {
    TempDir dir;
    // A group of five on the bottom row leaves its rocket on the tapped cell; a box beside it loses
    // a layer; the goal of colour 1 counts five down.
    const std::string path = WriteLevel(dir, "scenario",
                                        DrawLevel({"", "", "", "", "", "", "", "z2323", "11111___3"}, {}, 10,
                                                  Goals({{MissionType::Block_1, 9}})));
    // Coordinates are column, then row, with row 0 the last string drawn, so 2,0 is the middle of
    // the five 1s.
    const SimOutput out = RunSim("tap --level-file " + path + " 2,0 --json");
    ASSERT_EQ(out.status, 0) << out.text;
    EXPECT_NE(out.text.find("\"state\":\"Playing\""), std::string::npos) << out.text;
    EXPECT_NE(out.text.find("\"movesLeft\":9"), std::string::npos) << out.text;
    // The goal of 9 less the five blocks collected.
    EXPECT_NE(out.text.find("\"Block_1\":4"), std::string::npos) << out.text;
    EXPECT_NE(out.text.find("\"refused\":0"), std::string::npos) << out.text;
    EXPECT_NE(out.text.find("{\"piece\":\"Box\",\"color\":0,\"health\":2"), std::string::npos) << out.text;
    // The board is listed from the bottom left. The first cell stays empty because the box above
    // it does not fall; the second has received the block that stood over it.
    EXPECT_NE(out.text.find("\"board\":[{\"piece\":\"\",\"color\":0,\"health\":0,\"cover\":\"None\","
                            "\"state\":{}},{\"piece\":\"Block\""),
              std::string::npos)
        << out.text;
    // Either direction passes, as the test does not fix which way the rocket points.
    EXPECT_TRUE(out.text.find("{\"piece\":\"RocketH\"") != std::string::npos ||
                out.text.find("{\"piece\":\"RocketV\"") != std::string::npos)
        << out.text;

    // A rocket clears its row and wins the level; the pair above falls in and keeps a move on the
    // board, and show time turns it into rockets, so the row ends empty.
    const std::string row =
        WriteLevel(dir, "rocket",
                   DrawLevel({".........", ".........", ".........", ".........", ".........", ".........",
                              ".........", ".......44", "h11221133"},
                             {}, 5, Goals({{MissionType::Block_1, 4}})));
    // The row holds four blocks of colour 1, in two pairs, which is exactly the goal.
    const SimOutput rocket = RunSim("tap --level-file " + row + " 0,0 --json");
    ASSERT_EQ(rocket.status, 0) << rocket.text;
    EXPECT_NE(rocket.text.find("\"state\":\"Win\""), std::string::npos) << rocket.text;
    EXPECT_NE(rocket.text.find("\"goalsLeft\":{\"Block_1\":0}"), std::string::npos) << rocket.text;
    std::string emptyRow = "\"board\":[";
    for (int x = 0; x < 9; ++x)
        emptyRow += std::string(x ? "," : "") +
                    "{\"piece\":\"\",\"color\":0,\"health\":0,\"cover\":\"None\",\"state\":{}}";
    // The null is the tenth entry, cell (0,1), drawn as '.'. A cell emptied in play is written as
    // an object with an empty piece instead, so the match covers the whole bottom row and ends at
    // its edge.
    EXPECT_NE(rocket.text.find(emptyRow + ",null"), std::string::npos) << rocket.text;

    // A refused tap is reported and skipped; a hammer takes a layer without a move.
    const SimOutput second = RunSim("tap --level-file " + path + " 4,4 hammer@0,1 --json");
    ASSERT_EQ(second.status, 0) << second.text;
    // Taps are numbered from 1 in the report, and a refused one still leaves the exit status at 0.
    EXPECT_NE(second.text.find("tap 1 (4,4) refused"), std::string::npos) << second.text;
    EXPECT_NE(second.text.find("\"refused\":1"), std::string::npos) << second.text;
    // Still the full 10: the level is read afresh from its file, and neither the refused tap nor
    // the hammer costs a move.
    EXPECT_NE(second.text.find("\"movesLeft\":10"), std::string::npos) << second.text;
}

TEST(SimRun, RecordedReplaysPlayTheSameGame) {
    int replays = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(POMEREL_SOURCE_DIR) + "/tests/replays")) {
        if (entry.path().extension() != ".json") continue;
        ++replays;
        const SimOutput out = RunSim("replay " + entry.path().string());
        EXPECT_EQ(out.status, 0) << entry.path().filename() << ": " << out.text;
    }
    // Without this, a folder with no replays would pass with nothing checked.
    EXPECT_GT(replays, 0);
}

TEST(SimRun, AReplayThatNoLongerMatchesNamesTheDifference) {
    TempDir dir;
    const std::string level = std::string(POMEREL_RESOURCES) + "/Levels/level_2.txt";
    const std::string replay = (dir / "r.json").string();
    ASSERT_EQ(
        RunSim("play --level-file " + level + " --runs 1 --seed 2 --record " + replay + " --json").status, 0);
    std::ifstream in(replay);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto at = text.find("\"score\": ");
    // Must stop the test here: npos + 9 would wrap round to 8 and the digit would land in the
    // wrong place.
    ASSERT_NE(at, std::string::npos) << text;
    // The key with its quotes, colon and space is 9 characters long, so the digit goes in front of
    // the number: 250 would become 1250, and 0 would become 10. The score therefore differs
    // whatever was recorded.
    text.insert(at + 9, "1");
    std::ofstream(replay) << text;
    const SimOutput out = RunSim("replay " + replay);
    // Status 1 is how the sim reports a mismatch; the recorded replays above expect 0.
    EXPECT_EQ(out.status, 1) << out.text;
    EXPECT_NE(out.text.find("difference: score"), std::string::npos) << out.text;
}

}  // namespace
}  // namespace pomerel::test

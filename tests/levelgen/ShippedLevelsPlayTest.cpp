// Every level the game ships is read, built and played to its end by both bots: the designer report
// over the whole set at a few runs a level, read back from its table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "SimRunner.h"
#include "TempDir.h"

namespace pomerel::test {
namespace {

namespace fs = std::filesystem;

TEST(ShippedLevelsPlay, EveryLevelIsBuiltAndPlayedByBothBots) {
    std::map<int, bool> shipped;
    const std::regex name(R"(level_([1-9][0-9]*)\.txt)");
    for (const auto& entry : fs::directory_iterator(fs::path(POMEREL_RESOURCES) / "Levels")) {
        std::smatch match;
        const std::string file = entry.path().filename().string();
        if (std::regex_match(file, match, name)) shipped[std::stoi(match[1])] = false;
    }
    ASSERT_FALSE(shipped.empty());
    TempDir dir;
    const std::string table = (dir / "report.csv").string();
    const SimOutput out = RunSim("report --from 1 --to " + std::to_string(shipped.rbegin()->first) +
                                     " --runs 2 --lookahead-runs 1 --threads 2 --csv " + table,
                                 false, 600);
    ASSERT_EQ(out.status, 0) << out.text;

    std::ifstream in(table);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    ASSERT_EQ(line.rfind("level,hard,moves,target,played,", 0), 0u) << line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string level, hard, moves, target, played, lookaheadPlayed;
        std::getline(fields, level, ',');
        std::getline(fields, hard, ',');
        std::getline(fields, moves, ',');
        std::getline(fields, target, ',');
        std::getline(fields, played, ',');
        std::getline(fields, lookaheadPlayed, ',');
        SCOPED_TRACE("level " + level);
        ASSERT_TRUE(shipped.count(std::stoi(level)));
        shipped[std::stoi(level)] = true;
        // Played means the board built the level and each run went to its end, won or lost.
        EXPECT_EQ(played, "2");
        EXPECT_EQ(lookaheadPlayed, "1");
    }
    for (const auto& [level, seen] : shipped)
        EXPECT_TRUE(seen) << "level " << level << " is not in the report";
}

}  // namespace
}  // namespace pomerel::test

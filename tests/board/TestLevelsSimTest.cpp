// The levels of tests/levels/ (one per obstacle family, and one board holding every kind) through the
// real pomerel-sim: each is a level the game writes as it stands, and each plays to its end with
// either bot.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "SimRunner.h"
#include "level/LevelText.h"

namespace pomerel::test {
namespace {

std::vector<std::filesystem::path> TestLevels() {
    std::vector<std::filesystem::path> levels;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(POMEREL_SOURCE_DIR) + "/tests/levels")) {
        if (entry.path().extension() == ".txt") levels.push_back(entry.path());
    }
    std::sort(levels.begin(), levels.end());
    return levels;
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(TestLevels, EachIsALevelAsTheGameWritesIt) {
    const auto levels = TestLevels();
    ASSERT_FALSE(levels.empty());
    for (const auto& path : levels) {
        const std::string text = ReadText(path);
        std::string reason;
        const auto level = LevelText::ReadLevel(text, &reason);
        ASSERT_TRUE(level) << path.filename() << ": " << reason;
        EXPECT_FALSE(level->missions.Empty()) << path.filename();
        EXPECT_EQ(LevelText::WriteLevel(*level), text) << path.filename();
    }
}

TEST(TestLevels, EachPlaysToItsEndWithEitherBot) {
    for (const auto& path : TestLevels()) {
        const std::string name = path.filename().string();
        const auto level = LevelText::ReadLevel(ReadText(path));
        ASSERT_TRUE(level) << name;
        for (const char* bot : {"greedy", "random"}) {
            const SimOutput out = RunSim(
                "play --level-file " + path.string() + " --runs 2 --seed 7 --bot " + bot + " --json", true);
            ASSERT_EQ(out.status, 0) << name << " (" << bot << "): " << out.text;
            const auto result = nlohmann::json::parse(out.text, nullptr, false);
            ASSERT_TRUE(result.is_object()) << name << " (" << bot << "): " << out.text;
            EXPECT_EQ(result.value("runs", 0), 2) << name << ": " << out.text;
            const int wins = result.value("wins", -1);
            EXPECT_GE(wins, 0) << name << ": " << out.text;
            EXPECT_LE(wins, 2) << name << ": " << out.text;
            // Every run takes at least one move (nothing is won or lost before the first tap) and
            // none more than the level gives, as no extra moves are bought.
            const double moves = result.value("avgMovesUsed", -1.0);
            EXPECT_GE(moves, 1.0) << name << ": " << out.text;
            EXPECT_LE(moves, level->move) << name << ": " << out.text;
            const auto stars = result.value("stars", nlohmann::json::array());
            ASSERT_EQ(stars.size(), 4u) << name << ": " << out.text;
            int counted = 0;
            for (const auto& n : stars) counted += n.get<int>();
            EXPECT_EQ(counted, 2) << name << ": " << out.text;
        }
    }
}

}  // namespace
}  // namespace pomerel::test

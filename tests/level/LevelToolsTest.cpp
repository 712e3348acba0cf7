// pomerel-sim's level commands, run as the real program.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "TempDir.h"

namespace pomerel {
namespace {

namespace fs = std::filesystem;

// Runs the pomerel-sim program through the shell and checks its exit status, standard output and
// standard error, so the commands are tested as a user meets them. Sim quotes the arguments, sends
// the two streams to files in the test's temporary folder, waits for the program to end and
// gathers the results in a SimRun. The tests feed it shipped level files or damaged copies written
// to that same folder. Status 0 means success, 1 a file that cannot be used and 2 a wrong command
// line.
struct SimRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Opened in binary so that comparisons are byte for byte. A file that cannot be opened gives an
// empty string and no error.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

std::string Quoted(const std::string& s) {
    std::string q = "'";
    // Nothing can be escaped inside single quotes, so a quote in the text closes the string, adds
    // an escaped quote and opens it again: it's becomes 'it'\''s'.
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

class LevelToolsTest : public testing::Test {
protected:
    SimRun Sim(const std::vector<std::string>& args) {
        std::string command = Quoted(POMEREL_BINARY_DIR "/tools/sim/pomerel-sim");
        for (const auto& a : args) command += " " + Quoted(a);
        // Both files are overwritten by each run, so a SimRun holds copies of the text and stays
        // valid after the next call.
        command += " >" + Quoted((dir / "out").string()) + " 2>" + Quoted((dir / "err").string());
        const int raw = std::system(command.c_str());
        SimRun run;
        // std::system returns a wait status, not the exit code, so it has to be unpacked. -1 marks
        // a run that did not exit normally and matches none of the statuses expected below.
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.out = ReadAll(dir / "out");
        run.err = ReadAll(dir / "err");
        return run;
    }

    static std::string Level(int n) {
        return std::string(POMEREL_RESOURCES) + "/Levels/level_" + std::to_string(n) + ".txt";
    }

    test::TempDir dir;
};

TEST_F(LevelToolsTest, FmtGivesBackTheGamesBytes) {
    std::vector<fs::path> levels;
    for (const auto& entry : fs::directory_iterator(fs::path(POMEREL_RESOURCES) / "Levels")) {
        // rfind with position 0 tests for a prefix, which leaves out list.txt.
        if (entry.path().filename().string().rfind("level_", 0) == 0) levels.push_back(entry.path());
    }
    ASSERT_FALSE(levels.empty());
    // A folder is listed in no fixed order; sorting makes the sample the same on each run.
    std::sort(levels.begin(), levels.end());
    // One process a level: an even sample of 40 when the game ships many (every level is written
    // back byte for byte in-process by ShippedLevels.ReadAndWriteBackUnchanged).
    const size_t step = std::max<size_t>(1, levels.size() / 40);
    // With 2000 levels the step is 50 and 40 are run. With 8 the division gives 0, and the lower
    // bound of 1 keeps the loop moving. The sample can pass 40: 79 levels give a step of 1 and all
    // of them run.
    for (size_t i = 0; i < levels.size(); i += step) {
        const fs::path& path = levels[i];
        SCOPED_TRACE(path.string());
        const SimRun run = Sim({"level-fmt", path.string()});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, ReadAll(path));
        EXPECT_EQ(run.err, "");
    }
}

TEST_F(LevelToolsTest, FmtWritesAnyLevelTheGameWay) {
    std::string spaced = ReadAll(Level(2));
    // Position 1 is just behind the opening brace, so the additions come before the level's own
    // members. Neither they nor the extra whitespace may reach the output.
    spaced.insert(1, "\n  \"comment\": \"skipped\",\n  \"move\": 0, ");  // unknown member, default value
    std::ofstream(dir / "spaced.txt") << spaced;
    const SimRun run = Sim({"level-fmt", (dir / "spaced.txt").string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, ReadAll(Level(2)));
}

TEST_F(LevelToolsTest, InfoPrintsOneLine) {
    const SimRun run = Sim({"level-info", Level(1)});  // the hand-made first level
    EXPECT_EQ(run.status, 0) << run.err;
    // The scores are the computed thresholds, not the 100, 200, 300 stored in the file.
    EXPECT_EQ(run.out, R"({"id":1,"move":20,"scores":[15000,23000,29000],"usableColors":[1,2,3,4]})"
                       "\n");
}

TEST_F(LevelToolsTest, NotALevelIsOneLineNamingTheFile) {
    std::ofstream(dir / "short.txt") << R"({"id":3,"cells":[{}]})";
    std::ofstream(dir / "prose.txt") << "level three";
    // Nested far past what the stack could take when it was copied recursively.
    std::ofstream(dir / "deep.txt") << "{\"cells\":" << std::string(200'000, '[') << std::string(200'000, ']')
                                    << ",\"move\":5}";
    std::string negative = ReadAll(Level(1));
    // 9 is the length of "move":20 with its quotes. If the level no longer has that text, find
    // gives npos and replace throws, so the test fails instead of running on an unchanged file.
    negative.replace(negative.find("\"move\":20"), 9, "\"move\":-20");
    std::ofstream(dir / "negative.txt") << negative;
    struct Case {
        std::string command, file, reason;
    };
    for (const Case& c : {Case{"level-fmt", (dir / "short.txt").string(), "cells has 1 entries, not 81"},
                          Case{"level-info", (dir / "prose.txt").string(), "not JSON"},
                          Case{"level-info", (dir / "deep.txt").string(), "nests deeper than 64 levels"},
                          Case{"level-fmt", (dir / "deep.txt").string(), "nests deeper than 64 levels"},
                          Case{"level-info", (dir / "negative.txt").string(), "move is -20"},
                          Case{"level-info", (dir / "missing.txt").string(), "No such file"},
                          Case{"level-fmt", dir.Path().string(), "is a folder"}}) {
        SCOPED_TRACE(c.command + " " + c.file);
        const SimRun run = Sim({c.command, c.file});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        // Counting line ends holds the message to a single line, even for the deeply nested file.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_NE(run.err.find(c.file), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    }
}

TEST_F(LevelToolsTest, UsageErrors) {
    // In order: no command, no file, one file too many, an unknown command, a seed without a value
    // and a seed that is not a number.
    for (const auto& args : std::vector<std::vector<std::string>>{{},
                                                                  {"level-fmt"},
                                                                  {"level-info", "a", "b"},
                                                                  {"no-such-command"},
                                                                  {"--seed"},
                                                                  {"--seed", "x", "level-fmt", "a"}}) {
        const SimRun run = Sim(args);
        EXPECT_EQ(run.status, 2) << (args.empty() ? "" : args[0]);
        EXPECT_NE(run.err.find("usage: pomerel-sim"), std::string::npos) << run.err;
    }
    // Asking for help is not an error, so it must not share status 2.
    EXPECT_EQ(Sim({"--help"}).status, 0);
}

}  // namespace
}  // namespace pomerel

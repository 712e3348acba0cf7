// Level texts made to hurt: nested without end, moves and goals no level can have, a board with no
// cell to play.  Each is refused with one reason, wherever the game reads a level text; the levels a
// designer may write at the edges of the rules still read.
#include <gtest/gtest.h>

#include <fstream>
#include <limits>

#include "ShippedMoves.h"
#include "TempDir.h"
#include "config/ConfigManager.h"
#include "foundation/Log.h"
#include "level/LevelManager.h"
#include "level/LevelResources.h"
#include "level/LevelText.h"

namespace pomerel {
namespace {

using B = LevelModel::BlockLayerType;
using M = LevelModel::MissionType;
using G = LevelModel::GeneratableBlockType;

// A level the game would play: 20 moves, one colour goal, every cell a block.
LevelModel Playable() {
    LevelModel level = LevelModel::NewLevel(4);
    // The base breaks no rule, so an edited copy is refused for its edit alone.
    level.move = 20;
    level.missions.SetValue(M::Block_1, 15);
    return level;
}

// Starts from a fresh playable level each time, so edits never add up. WriteLevel does not check
// the rules: it writes values such as 1001 moves as they are, and the refusal is left to the
// reader.
std::string Edited(const std::function<void(LevelModel&)>& edit) {
    LevelModel level = Playable();
    edit(level);
    return LevelText::WriteLevel(level);
}

// A playable level's text with a value `depth` arrays deep before its last member, the form the
// parser used to copy recursively until the stack ran out.
std::string DeepArrays(size_t depth) {
    std::string text = LevelText::WriteLevel(Playable());
    // Takes off the closing brace so that another member can follow; the brace comes back at the
    // end. Depth 2 appends ,"future":[[]],"isHard":true} to the level.
    text.pop_back();
    return text + ",\"future\":" + std::string(depth, '[') + std::string(depth, ']') + ",\"isHard\":true}";
}

std::string DeepObjects(size_t depth) {
    std::string value;
    // Each level costs six characters, five to open and one to close, and the innermost value is
    // one more. Depth 200,000 therefore needs 1,200,001.
    value.reserve(depth * 6 + 1);
    for (size_t i = 0; i < depth; ++i) value += "{\"a\":";
    value += "1" + std::string(depth, '}');
    // The deep value stands where the goals belong, yet the expected reason is the nesting and not
    // the form of the goals.
    return "{\"missions\":" + value + ",\"move\":20}";
}

// One text to refuse. The reason is a fragment that the error has to contain, so it may be shorter
// than the full message.
struct Hostile {
    std::string name;
    std::string text;
    std::string reason;
};

// Shared by the direct reader and both level sources, so that a text is refused for the same
// reason on each way in. The table is built anew at each call, with texts of up to two million
// characters.
std::vector<Hostile> HostileLevels() {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    return {
        {"arrays 50,000 deep", DeepArrays(50'000), "nests deeper than 64 levels"},
        {"arrays 1,000,000 deep", DeepArrays(1'000'000), "nests deeper than 64 levels"},
        {"objects 200,000 deep", DeepObjects(200'000), "nests deeper than 64 levels"},
        {"a level list 50,000 deep", std::string(50'000, '[') + std::string(50'000, ']'), "nests deeper"},
        {"1001 moves", Edited([](LevelModel& l) { l.move = 1001; }),
         "move is 1001; a level has 1 to 1000 moves"},
        {"2^31 - 1 moves", Edited([](LevelModel& l) { l.move = kMax; }), "move is 2147483647"},
        {"-1 moves", Edited([](LevelModel& l) { l.move = -1; }), "move is -1; a level has 1 to 1000 moves"},
        {"-2^31 moves", Edited([](LevelModel& l) { l.move = kMin; }), "move is -2147483648"},
        {"a goal of -3", Edited([](LevelModel& l) { l.missions.SetValue(M::Box, -3); }),
         "missions.Box is -3; a goal counts 1 to 10000"},
        {"a goal of -2^31", Edited([](LevelModel& l) { l.missions.SetValue(M::Block_1, kMin); }),
         "missions.Block_1 is -2147483648"},
        {"a goal of 0", Edited([](LevelModel& l) { l.missions.SetValue(M::Block_2, 0); }),
         "missions.Block_2 is 0 and nothing in the level raises it"},
        {"a Bubble goal of 0 with nothing making bubbles",
         Edited([](LevelModel& l) { l.missions.SetValue(M::Bubble, 0); }), "missions.Bubble is 0"},
        {"a goal of 10001", Edited([](LevelModel& l) { l.missions.SetValue(M::Block_1, 10'001); }),
         "missions.Block_1 is 10001; a goal counts 1 to 10000"},
        {"goals summing past 2^31", Edited([](LevelModel& l) {
             // Added as 32-bit numbers these two goals would overflow. The expected reason names
             // the first goal alone, so each is held to its own limit and no sum is needed.
             l.missions.SetValue(M::Block_1, kMax);
             l.missions.SetValue(M::Block_2, kMax);
         }),
         "missions.Block_1 is 2147483647"},
        {"every cell a hole", Edited([](LevelModel& l) {
             for (auto& cell : l.cells) cell.isHole = true;
         }),
         "every cell is a hole"},
    };
}

TEST(HostileLevel, EachIsRefusedWithOneReasonNamingTheSource) {
    for (const Hostile& c : HostileLevels()) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(LevelText::ReadLevel(c.text, &error).has_value());
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;

        // A new capture for each case, opened after the plain read, so the count below covers
        // ReadLevelOrLog alone.
        LogCapture log;
        EXPECT_FALSE(LevelText::ReadLevelOrLog(c.text, "Levels/level_4").has_value());
        // An assertion rather than an expectation, because the messages below index the first
        // line.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains("Levels/level_4")) << log.Lines()[0];
        EXPECT_TRUE(log.Contains(c.reason)) << log.Lines()[0];
    }
    // The level list reader counts first too.
    EXPECT_FALSE(LevelText::ReadLevelList(std::string(200'000, '[') + std::string(200'000, ']')).has_value());
}

TEST(HostileLevel, LevelsAtTheEdgesOfTheRulesStillRead) {
    // Clears the other goals first, so the level rests on a Bubble goal of 0, which is allowed
    // only when something in the level makes bubbles. The edits below capture this by reference,
    // so it has to outlive the table.
    const auto bubbleGoalOfZero = [](LevelModel& l) {
        l.missions = {};
        l.missions.SetValue(M::Bubble, 0);
    };
    struct Edge {
        std::string name;
        std::function<void(LevelModel&)> edit;
    };
    const std::vector<Edge> edges{
        {"1 move", [](LevelModel& l) { l.move = 1; }},
        {"1000 moves", [](LevelModel& l) { l.move = 1000; }},
        {"a goal of 10000 beside one of 1",
         [](LevelModel& l) {
             // Both ends of the range for a goal, in one level.
             l.missions.SetValue(M::Block_1, 10'000);
             l.missions.SetValue(M::Box, 1);
         }},
        {"no goals at all (the editor's new level)", [](LevelModel& l) { l.missions = {}; }},
        // The editor's own form: the goal grows as the sponges and crabs make bubbles.
        {"a Bubble goal of 0 beside a sponge",
         [&](LevelModel& l) {
             bubbleGoalOfZero(l);
             l.cells[40].blockLayer = B::Sponge;
         }},
        {"a Bubble goal of 0 beside a crab",
         [&](LevelModel& l) {
             bubbleGoalOfZero(l);
             l.cells[3].blockLayer = B::Crab;
         }},
        {"a Bubble goal of 0 with sponges generated",
         [&](LevelModel& l) {
             bubbleGoalOfZero(l);
             // No sponge stands on the board here; a share in the generated blocks is enough to
             // let the goal grow.
             l.blockRatio[5].SetValue(G::Sponge, 10);
         }},
        {"one cell that is not a hole",
         [](LevelModel& l) {
             for (auto& cell : l.cells) cell.isHole = true;
             // A single cell to play is enough; with this one a hole too, the level would be
             // refused.
             l.cells[80].isHole = false;
         }},
        {"brackets inside an option's text",
         [](LevelModel& l) {
             // 500 brackets are far past the limit of 64, but they are inside a string. The depth
             // count must skip quoted text, or this level would be refused.
             l.cells[0].blockOptions = LevelModel::BlockOptions{{"Note", std::string(500, '[')}};
         }},
    };
    for (const Edge& e : edges) {
        SCOPED_TRACE(e.name);
        LogCapture log;
        const std::string text = Edited(e.edit);
        const auto level = LevelText::ReadLevelOrLog(text, "Levels/level_4");
        ASSERT_TRUE(level.has_value());
        EXPECT_TRUE(log.Lines().empty());
        // Writing the level back gives the same text, so reading neither dropped nor adjusted a
        // value at the edge.
        EXPECT_EQ(LevelText::WriteLevel(*level), text);
    }
    // A value nested 60 deep is within the limit, 65 is not.
    std::string text = LevelText::WriteLevel(Playable());
    text.pop_back();
    EXPECT_TRUE(
        LevelText::ReadLevel(text + ",\"future\":" + std::string(60, '[') + std::string(60, ']') + "}"));
    // The level's own object counts as one: 64 arrays inside it make 65, one too many, while the
    // 60 above make 61.
    EXPECT_FALSE(
        LevelText::ReadLevel(text + ",\"future\":" + std::string(64, '[') + std::string(64, ']') + "}"));
}

// Runs the same texts through the manager, which takes a level from the remote STAGES or from the
// shipped files. Manager, config and resource root are shared by the process, so the root is set
// before each test and put back after it.
class HostileLevelManager : public testing::Test {
protected:
    void SetUp() override { LevelResources::SetRoot(POMEREL_RESOURCES); }
    void TearDown() override { LevelResources::SetRoot(POMEREL_RESOURCES); }
    LevelManager& manager = LevelManager::Instance();
    ConfigManager& config = ConfigManager::Instance();
};

TEST_F(HostileLevelManager, ARemoteLevelThatCannotBePlayedGivesWayToTheShippedOne) {
    for (const Hostile& c : HostileLevels()) {
        SCOPED_TRACE(c.name);
        // Drops the level data before each case, so that one kept from the case before cannot
        // answer for this text.
        manager.SetLevelData(std::nullopt);
        config.STAGES["3"] = c.text;
        LogCapture log;
        LevelModel* level = manager.GetLevelData(3);
        ASSERT_NE(level, nullptr);
        // The shipped moves show which text was played: the refused one is not used even in part.
        EXPECT_EQ(level->move, ShippedMoves(3));
        // The single line is the refusal of the remote text; falling back to the shipped level
        // adds none.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains("STAGES 3"));
        EXPECT_TRUE(log.Contains(c.reason));
    }
}

TEST_F(HostileLevelManager, AShippedLevelThatCannotBePlayedIsNoLevel) {
    test::TempDir dir;
    // Opening a file for writing does not create its directory, so it has to exist before the
    // first case.
    std::filesystem::create_directories(dir / "Levels");
    LevelResources::SetRoot(dir.Path());
    for (const Hostile& c : HostileLevels()) {
        SCOPED_TRACE(c.name);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the manager reads it. Truncating matters because the texts differ
        // widely in length, and the tail of a longer one must not remain.
        std::ofstream(dir / "Levels" / "level_4.txt", std::ios::trunc) << c.text;
        manager.SetLevelData(std::nullopt);
        LogCapture log;
        // Nothing is left to fall back on, so the caller gets a null pointer and has to check for
        // it.
        EXPECT_EQ(manager.GetLevelData(4), nullptr);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains("Levels/level_4"));
        EXPECT_TRUE(log.Contains(c.reason));
    }
}

TEST_F(HostileLevelManager, RemoteMoveLimitsOutsideTheRulesAreIgnored) {
    LogCapture log;
    // Five of the seven entries break the rules, and the call still succeeds: a bad entry is
    // dropped by itself. Level 5 has 4294967308, which is 2^32 + 12. Cut to 32 bits it would pass
    // as 12 moves, so the range has to be checked on the wider number.
    ASSERT_TRUE(config.ApplyRemoteValues(
        R"({"STAGE_MOVES":{"1":12,"2":0,"3":-4,"4":1001,"5":4294967308,"6":1000,"7":-2147483648}})"));
    // The whole map is compared, so a refused entry must be absent, not stored as 0 or brought to
    // the nearest limit.
    EXPECT_EQ(config.STAGE_MOVES, (std::map<std::string, int32_t>{{"1", 12}, {"6", 1000}}));
    EXPECT_EQ(log.Count("Remote value STAGE_MOVES"), 5);
    EXPECT_TRUE(log.Contains("of level 5 is 4294967308; a level has 1 to 1000 moves, so it is ignored"));
    // The shipped level 3 keeps its own moves; level 1 plays with the remote 12.
    EXPECT_EQ(manager.GetLevelData(3)->move, ShippedMoves(3));
    EXPECT_EQ(manager.GetLevelData(1)->move, 12);
}

}  // namespace
}  // namespace pomerel

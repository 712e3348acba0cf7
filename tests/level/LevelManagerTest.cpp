// The level manager: where a level comes from, its star thresholds, the counters and the draws.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <map>

#include "ShippedMoves.h"
#include "TempDir.h"
#include "config/ConfigManager.h"
#include "foundation/Log.h"
#include "foundation/Random.h"
#include "level/LevelManager.h"
#include "level/LevelResources.h"
#include "level/LevelText.h"

namespace pomerel {
namespace {

using B = LevelModel::BlockLayerType;
using M = LevelModel::MissionType;
using G = LevelModel::GeneratableBlockType;

// Drives the process-wide LevelManager and checks which source a level is read from, the star
// thresholds worked out for it, and the blocks and colours drawn from it. The loading tests fill
// ConfigManager's remote tables or point LevelResources at a temporary folder before they call
// GetLevelData, because a level already held comes back without being read again. The draw tests
// skip loading and hand a built level to SetLevelData. A LogCapture is opened before the calls it
// watches, so its line count covers what follows it.
class LevelManagerTest : public testing::Test {
protected:
    void SetUp() override { LevelResources::SetRoot(POMEREL_RESOURCES); }
    // One test points the root at a temporary folder that is gone when the test ends, so the root
    // is put back here. Nothing else is reset by these two methods.
    void TearDown() override { LevelResources::SetRoot(POMEREL_RESOURCES); }

    // References to the singletons, not copies: a level or remote entry set through them changes
    // state that the fixture does not own.
    LevelManager& manager = LevelManager::Instance();
    ConfigManager& config = ConfigManager::Instance();
};

LevelModel WithMissions(int32_t move, std::initializer_list<std::pair<M, int32_t>> missions) {
    LevelModel level = LevelModel::NewLevel(1);
    level.move = move;
    for (const auto& [type, count] : missions) level.missions.SetValue(type, count);
    return level;
}

TEST_F(LevelManagerTest, StarThresholds) {
    struct Case {
        int32_t move;
        std::vector<std::pair<M, int32_t>> missions;
        std::vector<int32_t> scores;
    };
    // The first row works out as 500 for each block and box, (20 + 10) x 500 = 15000, and then
    // 2000 for each whole move in a share of the moves. Of 25 moves the shares are 5 and 8.75, cut
    // to 8, which adds 10000 and 16000. The second row would reach 21000 on its 50 moves but stops
    // at 2.5 x 1000.
    const std::vector<Case> cases{
        {25, {{M::Block_1, 20}, {M::Box, 10}}, {15000, 25000, 31000}},
        // Two stars are at most 2.5 times one star, three stars at most four times.
        {50, {{M::Block_1, 2}}, {1000, 2500, 4000}},
        {25, {{M::Carrot, 4}}, {1000, 2500, 4000}},
        {10, {{M::Doll, 1}, {M::RabbitJump, 1}, {M::BlockBasket, 1}}, {7500, 11500, 13500}},
        {10, {{M::ToyBox, 2}, {M::GrapeBox, 1}, {M::Sponge, 2}}, {6000, 10000, 12000}},
        {10, {{M::Vine, 1}, {M::Block_6, 1}, {M::None, 9}, {static_cast<M>(39), 9}}, {1000, 2500, 4000}},
        {25, {}, {0, 0, 0}},
        // The move shares are single-precision products: 20 x 0.35f is 7 and 180 x 0.35f is 63
        // (in double precision they would be 6.99... and 62.99...).
        {20, {{M::Block_1, 2000}}, {1000000, 1008000, 1014000}},
        {180, {{M::Block_1, 2000}}, {1000000, 1072000, 1126000}},
        // Absurd counts saturate instead of wrapping into negative thresholds.
        {25, {{M::Block_1, 2000000000}}, {2147483647, 2147483647, 2147483647}},
    };
    // Every row starts from a fresh level, so no goal carries over from the row before. The move
    // count goes into the failure message to tell the rows apart.
    for (const Case& c : cases) {
        LevelModel level = LevelModel::NewLevel(1);
        level.move = c.move;
        for (const auto& [type, count] : c.missions) level.missions.SetValue(type, count);
        EXPECT_EQ(LevelManager::ComputeScores(level), c.scores) << "move " << c.move;
    }
}

TEST_F(LevelManagerTest, TreesScoreByTheCellsNotTheCount) {
    LevelModel level = WithMissions(30, {{M::Tree, 5}});
    level.Cell(0, 0)->blockLayer = B::Tree;
    // Four cells of a 2 x 2 tree beside the single one above. Both kinds count towards the one
    // Tree goal, whose count of 5 matches the number of cells, yet the result is not 5 x 500 =
    // 2500.
    for (auto [x, y] : {std::pair{4, 4}, {5, 4}, {4, 5}, {5, 5}}) level.Cell(x, y)->blockLayer = B::TreeL;
    EXPECT_EQ(LevelManager::ComputeScores(level)[0], 5500);
}

// The hand-made first level: 20 moves, 15 red and 15 yellow blocks to collect.
TEST_F(LevelManagerTest, ShippedLevelComesWithFreshThresholdsAndIsCached) {
    LevelModel* level = manager.GetLevelData(1);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->id, 1);
    EXPECT_EQ(level->move, 20);
    // 30 blocks x 500 give 15000; the 20 moves add 4 x 2000 for two stars and 7 x 2000 for three.
    EXPECT_EQ(level->scores, (std::vector<int32_t>{15000, 23000, 29000}));  // the text says 100, 200, 300

    // Asked again: the same record, nothing reapplied.
    level->move = 3;
    // Both changes are traps: a second read would bring back 20 moves, and a second pass over the
    // remote moves would give 12. The 3 written by hand survives only if neither happens.
    config.STAGE_MOVES["1"] = 12;
    EXPECT_EQ(manager.GetLevelData(1), level);
    EXPECT_EQ(level->move, 3);
}

TEST_F(LevelManagerTest, RemoteMovesApplyToShippedLevels) {
    config.STAGE_MOVES["1"] = 12;
    LevelModel* level = manager.GetLevelData(1);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->move, 12);
    // Shares of 12 moves are 2.4 and 4.2, cut to 2 and 4, so 4000 and 8000 are added to 15000.
    // With the shipped 20 moves the last two would be 23000 and 29000, which shows that the remote
    // moves are applied before the thresholds are computed.
    EXPECT_EQ(level->scores, (std::vector<int32_t>{15000, 19000, 23000}));  // thresholds use the 12 moves
}

TEST_F(LevelManagerTest, RemoteLevelReplacesTheShippedOneAndKeepsItsMoves) {
    LevelModel remote = WithMissions(40, {{M::Block_2, 10}});
    remote.id = 3;
    config.STAGES["3"] = LevelText::WriteLevel(remote);
    // A competing entry for the same level: it changes shipped levels, but a level that came whole
    // from STAGES keeps its own 40 moves.
    config.STAGE_MOVES["3"] = 12;
    LevelModel* level = manager.GetLevelData(3);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->move, 40);
    EXPECT_EQ(level->missions.GetValue(M::Block_2), 10);
    // 10 blocks give 5000. The 40 moves would lift the other two to 21000 and 33000, so the caps
    // of 2.5 and 4 times one star decide: 12500 and 20000.
    EXPECT_EQ(level->scores, (std::vector<int32_t>{5000, 12500, 20000}));
}

TEST_F(LevelManagerTest, RemoteLevelThatDoesNotReadFallsBackToTheShippedOne) {
    // Valid JSON with the right id but no cells, so it is the level reader that turns it down. The
    // one log line has to name the remote entry, as the caller still gets a playable level.
    config.STAGES["3"] = R"({"id":3,"cells":[]})";
    LogCapture log;
    LevelModel* level = manager.GetLevelData(3);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->move, ShippedMoves(3));
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("STAGES 3"));
}

TEST_F(LevelManagerTest, LevelWithoutResourceIsNone) {
    // A level is held first, so the check on levelData below proves that a failed request clears
    // the old record instead of leaving it to be played.
    manager.SetLevelData(LevelModel::NewLevel(5));
    LogCapture log;
    EXPECT_EQ(manager.GetLevelData(2001), nullptr);  // the editor's number, past the shipped levels
    EXPECT_FALSE(manager.levelData.has_value());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LevelManagerTest, BrokenResourceIsNoneWithOneError) {
    test::TempDir dir;
    std::filesystem::create_directories(dir / "Levels");
    // The file exists but its move is text. Unlike a missing file, which is silent, this has to be
    // logged with the resource name and the reason.
    std::ofstream(dir / "Levels" / "level_4.txt") << R"({"id":4,"move":"many"})";
    std::ofstream(dir / "Levels" / "level_5.txt") << LevelText::WriteLevel([] {
        LevelModel level = LevelModel::NewLevel(5);
        level.move = 0;  // reads as 50
        return level;
    }());
    LevelResources::SetRoot(dir.Path());
    LogCapture log;
    EXPECT_EQ(manager.GetLevelData(4), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("Levels/level_4"));
    EXPECT_TRUE(log.Contains("move is not a number"));

    LevelModel* level = manager.GetLevelData(5);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->move, 50);
    // A new level has no goals, so the thresholds computed on loading are all zero.
    EXPECT_EQ(level->scores, (std::vector<int32_t>{0, 0, 0}));

    // No list, then a list that is not one: nothing, one error each.
    log.Clear();
    EXPECT_FALSE(LevelManager::LoadLevelList().has_value());
    std::ofstream(dir / "Levels" / "list.txt") << R"({"id":1})";
    EXPECT_FALSE(LevelManager::LoadLevelList().has_value());
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(LevelManagerTest, RecordPlaysAsTheNumberItWasAskedFor) {
    // An id of 0 is filled in with the number asked for and nothing is logged. An id that names
    // another level is overruled in the same way, but with one log line.
    LevelModel remote = LevelModel::NewLevel(0);  // a remote level that leaves its id out
    config.STAGES["6"] = LevelText::WriteLevel(remote);
    remote.id = 2;  // and one that names another level
    config.STAGES["8"] = LevelText::WriteLevel(remote);
    LogCapture log;
    LevelModel* six = manager.GetLevelData(6);
    ASSERT_NE(six, nullptr);
    EXPECT_EQ(six->id, 6);
    // The 7 marks this record: a fresh read of the remote text would lose it.
    six->move = 7;
    EXPECT_EQ(manager.GetLevelData(6)->move, 7);  // cached, not read again
    EXPECT_TRUE(log.Lines().empty());

    ASSERT_NE(manager.GetLevelData(8), nullptr);
    EXPECT_EQ(manager.levelData->id, 8);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("says id 2"));
}

TEST_F(LevelManagerTest, ResourceNamesStayInsideTheRoot) {
    EXPECT_TRUE(LevelResources::ReadText("Levels/list").has_value());
    // Leaving the root is refused even when the path leads back in, so the check is on the name
    // and not just on whether a file is there.
    EXPECT_FALSE(LevelResources::ReadText("../resources/Levels/list").has_value());
    EXPECT_FALSE(LevelResources::ReadText("/etc/hostname").has_value());
    EXPECT_FALSE(LevelResources::ReadText("Levels").has_value());  // a folder is not a text
    EXPECT_FALSE(LevelResources::ReadText("").has_value());
}

TEST_F(LevelManagerTest, TheEditorsRecordPlaysUnderItsId) {
    // The editor's test play puts its own record in place under its id.
    LevelModel edited = LevelModel::NewLevel(2001);
    edited.move = 9;
    manager.SetLevelData(edited);
    manager.CurrentLevel = 2001;
    EXPECT_EQ(manager.CurrentLevelData()->move, 9);
    // These are the values a new level starts with. SetLevelData takes the record as it is;
    // thresholds are computed when GetLevelData loads a level.
    EXPECT_EQ(manager.CurrentLevelData()->scores, (std::vector<int32_t>{100, 200, 300}));  // not recomputed
}

TEST_F(LevelManagerTest, LevelListReads) {
    auto list = LevelManager::LoadLevelList();
    ASSERT_TRUE(list.has_value());
    ASSERT_GE(list->size(), 8u);
    EXPECT_EQ(list->front().id, 1);
}

// ----- draws

LevelModel WithColumn(int column, std::initializer_list<G> kinds) {
    LevelModel level = LevelModel::NewLevel(1);
    // Starts empty and replaces the whole column, so the kinds listed are the only ones it can
    // give. The other columns keep what NewLevel gave them.
    LevelModel::BlockRatio ratio;
    for (G kind : kinds) ratio.SetValue(kind, 100);
    level.blockRatio[static_cast<size_t>(column)] = ratio;
    return level;
}

// Pearson's chi-squared statistic of counts against equal shares.
double ChiSquared(const std::map<int, int>& counts, int draws, int kinds) {
    const double expected = static_cast<double>(draws) / kinds;
    double chi = 0;
    for (const auto& [kind, n] : counts) chi += (n - expected) * (n - expected) / expected;
    // The map has no entry for a kind that was never drawn, so the loop misses it. Its term is (0
    // - expected)² / expected, which is expected itself: with 8000 draws over 4 kinds, one missing
    // kind adds 2000.
    chi += (kinds - static_cast<int>(counts.size())) * expected;  // kinds never drawn
    return chi;
}

TEST_F(LevelManagerTest, NoBlockColumns) {
    manager.SetLevelData(WithColumn(4, {G::NoBlock}));
    EXPECT_EQ(manager.RandomBlock(4), G::NoBlock);
    // NoBlock beside other kinds takes the coloured blocks out of the draw but leaves the balloon,
    // so 200 draws must all give it.
    manager.SetLevelData(WithColumn(4, {G::Block1, G::NoBlock, G::Balloon, G::Block3}));
    for (int i = 0; i < 200; ++i) ASSERT_EQ(manager.RandomBlock(4), G::Balloon);
    manager.SetLevelData(WithColumn(4, {}));
    EXPECT_EQ(manager.RandomBlock(4), G::NoBlock);
    EXPECT_EQ(manager.RandomBlock(9), G::NoBlock);  // no such column
    EXPECT_EQ(manager.RandomBlock(-1), G::NoBlock);
    // With no level held at all the draw still answers NoBlock, so callers need not check first.
    manager.SetLevelData(std::nullopt);
    EXPECT_EQ(manager.RandomBlock(0), G::NoBlock);
}

TEST_F(LevelManagerTest, RandomBlockIsUniformWhateverTheValues) {
    LevelModel level = WithColumn(2, {G::Block1, G::Block2, G::Block5, G::Seal});
    // Weighted by value, Block1 would take 1000 of 1201 draws and Seal about 7 of the 8000. Equal
    // shares are 2000 each.
    level.blockRatio[2].SetValue(G::Block1, 1000);  // values never weigh the draw
    level.blockRatio[2].SetValue(G::Seal, 1);
    manager.SetLevelData(level);
    constexpr int draws = 8000;
    std::map<int, int> counts;
    for (int i = 0; i < draws; ++i) ++counts[static_cast<int>(manager.RandomBlock(2))];
    EXPECT_EQ(counts.size(), 4u);
    EXPECT_LT(ChiSquared(counts, draws, 4), 11.34);  // 3 degrees of freedom, p = 0.01
}

TEST_F(LevelManagerTest, ColoursComeFromTheFirstColumn) {
    LevelModel level = WithColumn(0, {G::Balloon, G::Block4, G::Block2});
    manager.SetLevelData(level);
    // The balloon is no colour and is left out, and the colours come back in ascending order
    // although Block4 was set first.
    EXPECT_EQ(manager.UsableColors(), (std::vector<int>{2, 4}));
    constexpr int draws = 4000;
    std::map<int, int> counts;
    for (int i = 0; i < draws; ++i) ++counts[manager.RandomColor()];
    EXPECT_EQ(counts.size(), 2u);
    EXPECT_TRUE(counts.count(2) && counts.count(4));
    EXPECT_LT(ChiSquared(counts, draws, 2), 6.63);  // 1 degree of freedom, p = 0.01
}

TEST_F(LevelManagerTest, DrawsRepeatWithTheSeed) {
    manager.SetLevelData(LevelModel::NewLevel(1));
    const auto run = [&] {
        // Seeding inside the lambda starts both runs from the same state. The colour and block
        // draws take turns, so a change in how many numbers either one uses shows up in the draws
        // after it.
        Random::Main().Seed(99);
        std::vector<int> draws;
        for (int i = 0; i < 50; ++i)
            draws.push_back(manager.RandomColor() * 100 + static_cast<int>(manager.RandomBlock(i % 9)));
        return draws;
    };
    EXPECT_EQ(run(), run());
}

TEST_F(LevelManagerTest, LevelWithoutColoursGetsColourOneAndAnError) {
    manager.SetLevelData(WithColumn(0, {G::Balloon}));
    LogCapture log;
    // Colour 1 is a stand-by for a level whose first column has no colour. UsableColors does not
    // add it and stays empty, so code that needs a valid colour has to go through RandomColor or
    // check for empty.
    EXPECT_EQ(manager.RandomColor(), 1);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(manager.UsableColors().empty());
}

}  // namespace
}  // namespace pomerel

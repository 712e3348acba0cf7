// Goals, score and stars, and the small rules of pieces and cells.
#include "BoardFixture.h"

namespace pomerel::test {
namespace {

TEST(Goals, StarsNeedAScoreAboveTheirThreshold) {
    auto& score = ScoreManager::Instance();
    LevelManager::Instance().GameState = GameState::Playing;
    const std::pair<int, int> cases[] = {{100, 0}, {110, 1}, {210, 2}, {310, 3}};
    for (auto [points, stars] : cases) {
        score.Init({100, 200, 300});
        score.IncreaseScore(points);
        EXPECT_EQ(score.StarCount, stars) << points;
    }
    LevelManager::Instance().GameState = GameState::Win;
    score.IncreaseScore(1000);
    EXPECT_EQ(score.Score, 310);
    EXPECT_EQ(score.StarCount, 3);
}

TEST(Goals, TheScoreBarOnlyMovesForwardAndLightsTheStarsItPasses) {
    auto& score = ScoreManager::Instance();
    LevelManager::Instance().GameState = GameState::Playing;
    score.Init({100, 200, 400});
    score.IncreaseScore(250);
    score.AnimateScoreBar(0.5f, 0.2f);
    Timeline::Main().RunFor(0.1);
    EXPECT_EQ(score.scoreBar.fill, 0);
    Timeline::Main().RunUntilIdle();
    EXPECT_FLOAT_EQ(score.scoreBar.fill, 0.625f);
    EXPECT_EQ(score.scoreBar.currentStar, 2);
    score.Init({100, 200, 400});
    score.IncreaseScore(900);
    score.AnimateScoreBar(0.5f, 0);
    Timeline::Main().RunUntilIdle();
    EXPECT_FLOAT_EQ(score.scoreBar.fill, 1.0f);
    EXPECT_EQ(score.scoreBar.currentStar, 3);
}

TEST(Goals, CountsChangeOnlyForGoalsTheLevelHas) {
    auto& missions = MissionManager::Instance();
    missions.Init(Goals({{MissionType::Block_1, 20}, {MissionType::Box, 5}}));
    EXPECT_EQ(missions.GetMissionCount(MissionType::Bubble), 0);
    EXPECT_EQ(missions.Increase(MissionType::Bubble, 3), 0);
    EXPECT_EQ(missions.Decrease(MissionType::Box, 0), 0);
    EXPECT_EQ(missions.Decrease(MissionType::Block_1, 20), 0);
    EXPECT_EQ(missions.SummaryAll(), 5);

    missions.Init(Goals({{MissionType::Box, 2}}));
    missions.DecreaseUI(MissionType::Box, 3, true);
    MissionObject* shown = missions.GetMissionObject(MissionType::Box);
    EXPECT_EQ(shown->Value, 0);
    EXPECT_FALSE(shown->completeShown);
    Timeline::Main().RunFor(0.2);
    EXPECT_TRUE(shown->completeShown);
    missions.IncreaseUI(MissionType::Box, 4, false);
    EXPECT_EQ(shown->Value, 4);
    EXPECT_TRUE(shown->completeShown);
    EXPECT_EQ(missions.GetMissionCount(MissionType::Box), 2);  // the model count is apart from the shown one
}

TEST(Goals, ACellKeepsItsEarliestPendingHit) {
    Cell cell(0, 0);
    cell.SetHitDelay(0.9f);
    cell.SetHitDelay(0.4f);
    cell.SetHitDelay(1.2f);
    EXPECT_FLOAT_EQ(cell.HitDelay(), 0.4f);
    cell.ResetHitDelay();
    cell.SetHitDelay(1.2f);
    EXPECT_FLOAT_EQ(cell.HitDelay(), 1.2f);
}

TEST_F(BoardTest, ABlockScoresMoreWhenItsColourIsAGoal) {
    Start(
        DrawLevel({"", "", "", "", "", "", "", "", "1133__44"}, {}, 20, Goals({{MissionType::Block_3, 10}})));
    EXPECT_EQ(At(0, 0).Block->Score(), 10);
    EXPECT_EQ(At(2, 0).Block->Score(), 500);
    Tap(2, 0);
    EXPECT_EQ(Score(), 1000);
    Tap(0, 0);
    EXPECT_EQ(Score(), 1020);
}

TEST_F(BoardTest, ADeadBubbleStaysAttachedAndLetsAJailIn) {
    Start(DrawLevel({"", "", "", "", "", "", "", "", "11__44"}, {"", "", "", "", "", "", "", "", "u"}));
    Tap(1, 0);
    Cell& cell = At(0, 0);
    EXPECT_TRUE(cell.HasBubble());
    EXPECT_FALSE(cell.HasCoverObstacle());
    LevelModel::CellModel none;
    auto jail = board->Adopt(ObstacleFactory::MakeCover(CoverLayerType::Jail, none));
    cell.AddJail(jail);
    EXPECT_TRUE(cell.HasJail());
}

}  // namespace
}  // namespace pomerel::test

// Goals, score and stars, and the small rules of pieces and cells.
#include "BoardFixture.h"

namespace pomerel::test {
namespace {

// A star needs a score strictly above its threshold, so 100 points against a threshold of 100
// light none. Init also puts the score back to zero: the case points would otherwise add up to
// 730, not the 310 checked after the loop.
TEST(Goals, StarsNeedAScoreAboveTheirThreshold) {
    Attempt attempt;
    attempt.GameState = GameState::Playing;
    auto& score = attempt.score;
    const std::pair<int, int> cases[] = {{100, 0}, {110, 1}, {210, 2}, {310, 3}};
    for (auto [points, stars] : cases) {
        score.Init({100, 200, 300});
        attempt.AddScore(points);
        EXPECT_EQ(score.StarCount, stars) << points;
    }
    // After the end of the attempt nothing more counts.
    attempt.GameState = GameState::Win;
    attempt.AddScore(1000);
    EXPECT_EQ(score.Score, 310);
    EXPECT_EQ(score.StarCount, 3);
    // A score never wraps past its largest value.
    attempt.GameState = GameState::Playing;
    // The score already stands at 310, so this sum would overflow an int; it has to stop at the
    // maximum instead.
    attempt.AddScore(0x7fffffff);
    EXPECT_EQ(score.Score, 0x7fffffff);
}

TEST(Goals, TheMovesLeftOfAnAttemptNeverWrap) {
    Attempt attempt;
    attempt.LevelMoves = 25;
    attempt.UserMoved = 4;
    attempt.ExtraMove = 5;
    EXPECT_EQ(attempt.MoveLeft(), 5 + 25 - 4);
    // The lowest int, written as a subtraction because its magnitude does not fit in an int
    // literal. Taking one used move from it must stay at that floor.
    attempt.LevelMoves = -0x7fffffff - 1;
    attempt.UserMoved = 1;
    attempt.ExtraMove = 0;
    EXPECT_EQ(attempt.MoveLeft(), -0x7fffffff - 1);
}

TEST_F(BoardTest, TheScoreBarOnlyMovesForwardAndLightsTheStarsItPasses) {
    LevelModel level = DrawLevel({"", "", "", "", "", "", "", "", "11__44"});
    level.scores = {100, 200, 400};
    Start(level);
    std::vector<float> moves;
    auto sub = board->OnScoreBarMoved.Subscribe([&](float fill, float, float) { moves.push_back(fill); });
    // 1000 points for the pair beside no goal (10 each) and the bar heading for the score's share.
    Tap(0, 0, false);
    // The tap has been made but the timeline has not run yet; for the first 0.1 s the bar must not
    // report any movement.
    Timeline::Main().RunFor(0.1);
    EXPECT_TRUE(moves.empty());
    Timeline::Main().RunUntilIdle();
    const auto& bar = board->Score().scoreBar;
    ASSERT_FALSE(moves.empty());
    EXPECT_FLOAT_EQ(bar.fill, std::min(1.0f, Score() / 400.0f));
    ScoreBar manual;
    manual.Init({100, 200, 400});
    // With 400 as the full bar, 0.625 stands for 250 points: past the second threshold of 200,
    // short of the third. The return value tells whether the bar moved.
    EXPECT_TRUE(manual.SetScoreBar(0.625f));
    EXPECT_EQ(manual.currentStar, 2);
    EXPECT_FALSE(manual.SetScoreBar(0.5f));  // never backwards
    // A fill beyond the end is cut to 1 and still lights the last star.
    EXPECT_TRUE(manual.SetScoreBar(2.0f));
    EXPECT_FLOAT_EQ(manual.fill, 1.0f);
    EXPECT_EQ(manual.currentStar, 3);
}

TEST(Goals, CountsChangeOnlyForGoalsTheLevelHas) {
    MissionManager missions;
    missions.Init(Goals({{MissionType::Block_1, 20}, {MissionType::Box, 5}}));
    EXPECT_EQ(missions.GetMissionCount(MissionType::Bubble), 0);
    EXPECT_EQ(missions.Increase(MissionType::Bubble, 3), 0);
    EXPECT_EQ(missions.Decrease(MissionType::Box, 0), 0);
    EXPECT_EQ(missions.Decrease(MissionType::Block_1, 20), 0);
    // Block_1 is down to 0 and Box still has its 5, so neither the Bubble increase nor the
    // decrease by zero changed a count.
    EXPECT_EQ(missions.SummaryAll(), 5);

    missions.Init(Goals({{MissionType::Box, 2}}));
    // Taking 3 from a shown 2 stops at 0. The last argument is the time of the change: the goal
    // does not show as complete 0.1 s later, but does after 0.2 s.
    missions.DecreaseUI(MissionType::Box, 3, 1.0);
    MissionObject* shown = missions.GetMissionObject(MissionType::Box);
    EXPECT_EQ(shown->Value, 0);
    EXPECT_FALSE(shown->CompleteShown(1.1));
    EXPECT_TRUE(shown->CompleteShown(1.2));
    // Raising the shown value again does not take back a completion that is already showing.
    missions.IncreaseUI(MissionType::Box, 4, 1.3);
    EXPECT_EQ(shown->Value, 4);
    EXPECT_TRUE(shown->CompleteShown(1.3));
    EXPECT_EQ(missions.GetMissionCount(MissionType::Box), 2);  // the model count is apart from the shown one
}

TEST(Goals, ACellKeepsItsEarliestPendingHit) {
    Cell cell(0, 0);
    cell.SetHitDelay(0.9f);
    cell.SetHitDelay(0.4f);
    cell.SetHitDelay(1.2f);
    EXPECT_FLOAT_EQ(cell.HitDelay(), 0.4f);
    cell.ResetHitDelay();
    // Without the reset the earlier 0.4 would win over this later time.
    cell.SetHitDelay(1.2f);
    EXPECT_FLOAT_EQ(cell.HitDelay(), 1.2f);
}

TEST_F(BoardTest, ABlockScoresMoreWhenItsColourIsAGoal) {
    Start(
        DrawLevel({"", "", "", "", "", "", "", "", "1133__44"}, {}, 20, Goals({{MissionType::Block_3, 10}})));
    EXPECT_EQ(At(0, 0).Block->Score(), 10);
    EXPECT_EQ(At(2, 0).Block->Score(), 500);
    // Two blocks at 500 each. The goal asks for 10, so the level goes on and the second tap can
    // add its 2 × 10.
    Tap(2, 0);
    EXPECT_EQ(Score(), 1000);
    Tap(0, 0);
    EXPECT_EQ(Score(), 1020);
}

TEST_F(BoardTest, ADeadBubbleStaysAttachedAndLetsAJailIn) {
    Start(DrawLevel({"", "", "", "", "", "", "", "", "11__44"}, {"", "", "", "", "", "", "", "", "u"}));
    // The bubble is on (0,0), so it is hit through its group and not as the tapped cell.
    Tap(1, 0);
    Cell& cell = At(0, 0);
    // The two queries differ for a dead cover: the first still sees the attached bubble, while the
    // second counts it as gone, which leaves room for the jail.
    EXPECT_TRUE(cell.CoverPopsWithBlock());
    EXPECT_FALSE(cell.HasCoverObstacle());
    LevelModel::CellModel none;
    auto jail = board->Adopt(ObstacleFactory::MakeCover(CoverLayerType::Jail, none));
    cell.AddCover(jail);
    EXPECT_TRUE(cell.IsLocked());
}

}  // namespace
}  // namespace pomerel::test

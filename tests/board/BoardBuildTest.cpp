// Building a board, the start of a level, the shuffle, and the end of a level.
#include "BoardFixture.h"
#include "foundation/Log.h"

namespace pomerel::test {
namespace {

// Draws small levels, starts them through the fixture and checks what the board reports through
// its state, events, log lines and recorded effects. Control runs from Start to a Tap, both of
// which drain the shared main timeline unless told not to settle, so checks of a moment in between
// must pass false and advance time themselves. Drawn rows run from the top, so the first string is
// y = 8 and the ninth is y = 0, and a cell's index is x + 9 * y. Events raised by the start can
// only be heard through onBuilt, while those of a tap are subscribed after Start.
TEST_F(BoardTest, ALevelOfRandomCellsFillsTheBoardWithUsableColours) {
    LevelModel level = LevelModel::NewLevel(1);
    for (auto& ratio : level.blockRatio) {
        // Emptying the ratio first leaves colours 2 and 4 as the only ones with a weight, which
        // the colour check below depends on.
        ratio = {};
        ratio.Put(GeneratableBlockType::Block2, 100);
        ratio.Put(GeneratableBlockType::Block4, 100);
    }
    ASSERT_TRUE(Start(level));
    EXPECT_EQ(board->blocks.size(), 81u);
    for (auto* block : board->blocks) EXPECT_TRUE(block->ColorIndex == 2 || block->ColorIndex == 4);
    EXPECT_TRUE(board->IsTouchable);
}

TEST_F(BoardTest, ImpossibleLevelsAreRefusedWithALoggedError) {
    LogCapture log;
    LevelModel noColour = DrawLevel({"r"});
    // Index 0 + 9 * 8 is the cell drawn as "r". Colour 0 asks for a random colour, and the next
    // line empties every ratio, so there is nothing to draw from.
    noColour.cells[0 + 9 * 8].SetColor(0);
    for (auto& ratio : noColour.blockRatio) ratio = {};
    EXPECT_FALSE(Start(noColour));
    EXPECT_TRUE(log.Contains("random colour"));

    LevelModel farm = DrawLevel({"11"});
    // The farm takes 2 x 2 cells. With its lower left cell at (0,8) it would need a row y = 9, and
    // the board ends at y = 8.
    farm.cells[8 * 9].blockLayer = BlockLayerType::CarrotFarm;
    farm.cells[8 * 9].SetGroup(1);
    EXPECT_FALSE(Start(farm));
    EXPECT_TRUE(log.Contains("does not fit"));
}

TEST_F(BoardTest, BoostersArriveAtTheirTimesAndTapsStartAfterThem) {
    // Settling here would run past both boosters, so the test steps the clock itself: one item by
    // 0.5, the second by 0.75, taps by 1.0.
    Start(DrawLevel({"", "", "", "", "", "", "", "2323", "1123"}), false,
          {UserItemType::BoostRocket, UserItemType::BoostBomb});
    EXPECT_FALSE(board->IsTouchable);
    Timeline::Main().RunFor(0.5);
    int items = 0;
    for (auto* b : board->blocks) items += b->IsItem();
    EXPECT_EQ(items, 1);
    Timeline::Main().RunFor(0.25);
    items = 0;
    for (auto* b : board->blocks) items += b->IsItem();
    EXPECT_EQ(items, 2);
    EXPECT_FALSE(board->IsTouchable);
    Timeline::Main().RunFor(0.25);
    EXPECT_TRUE(board->IsTouchable);
    EXPECT_EQ(board->Play().Used.BoostRocket, 1);
    EXPECT_EQ(board->Play().Used.BoostBomb, 1);
}

TEST_F(BoardTest, ABoardWithoutAMoveIsShuffledAtTheStart) {
    // A checkerboard of two colours: shufflable, no group.
    std::vector<std::string> rows;
    for (int r = 0; r < 9; ++r) rows.push_back(r % 2 ? "121212121" : "212121212");
    // Left unsettled so that the running shuffle can be seen before the timeline is drained.
    Start(DrawLevel(rows), false);
    EXPECT_TRUE(board->isShuffling);
    Timeline::Main().RunUntilIdle();
    EXPECT_TRUE(board->IsTouchable);
    EXPECT_FALSE(board->isShuffling);
    EXPECT_TRUE(board->MakeBlockGroups());
}

TEST_F(BoardTest, AShuffleThatCanNeverGiveAMoveEndsOnTheNoShufflePath) {
    // Same colours, but no two cells touch: no arrangement makes a group.
    LogCapture log;
    int noShuffle = 0;
    Subscription sub;
    // StartGame raises this event itself, so a subscription made after Start would come too late.
    // The handle lives outside the callback so that it lasts through the start.
    onBuilt = [&](Board& b) { sub = b.OnNoShuffle.Subscribe([&] { ++noShuffle; }); };
    Start(DrawLevel({".........", "1.2.1.2.1"}));
    EXPECT_EQ(noShuffle, 1);
    EXPECT_FALSE(board->IsTouchable);
    EXPECT_LE(log.Count("Shuffle"), Board::kShuffleAttemptLimit);
}

TEST_F(BoardTest, AWinWithMovesLeftRunsShowTimeAtItsTimes) {
    // 42 blocks; the winning pair leaves 40 for show time, and 3 moves.
    std::vector<std::string> rows = {"",          "",          "",          "",         "222222...",
                                     "333333333", "222222222", "333333333", "112323232"};
    // The tap spends one of 4 moves and its two blocks of colour 1 meet the goal of 2, which gives
    // a win with 3 moves left.
    Start(DrawLevel(rows, {}, 4, Goals({{MissionType::Block_1, 2}})));
    // Stays negative if show time never begins, so the assertion after the tap stops the test
    // before times are measured from it.
    double begin = -1;
    int ends = 0;
    auto sub1 = board->OnShowTimeBegin.Subscribe([&] { begin = Now(); });
    auto sub2 = board->OnShowTimeEnd.Subscribe([&] { ++ends; });
    const int before = Score();
    // Drops what the start recorded, so the trails and move counts read below come from the tap
    // alone.
    recorder.Clear();
    Tap(0, 0);
    ASSERT_GE(begin, 0);
    EXPECT_EQ(State(), GameState::Win);
    // The pair gives 2 * 500 as blocks of a goal colour, and each of the 3 moves left gives 2000,
    // so 7000 in all.
    EXPECT_EQ(Score(), before + 1000 + 3 * 2000);
    const auto trails = recorder.Times("trail", "EFFECT_TRAIL");
    ASSERT_EQ(trails.size(), 3u);
    // The first trail leaves 2.25 after show time begins and the others follow at steps of 0.1125.
    EXPECT_NEAR(trails[0] - begin, 2.25, 1e-4);
    EXPECT_NEAR(trails[1] - begin, 2.3625, 1e-4);
    EXPECT_NEAR(trails[2] - begin, 2.475, 1e-4);
    std::vector<int> shown;
    for (const auto& e : recorder.Entries()) {
        if (e.kind == "moves") shown.push_back(e.value);
    }
    // The counter drops once for each move turned into a trail. The winning tap's own step from 4
    // to 3 leaves no "moves" entry.
    EXPECT_EQ(shown, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(ends, 1);
}

TEST_F(BoardTest, AWinWithNoMovesLeftEndsShowTimeAtOnce) {
    Start(DrawLevel({"", "", "", "", "", "", "", "23", "1123"}, {}, 1, Goals({{MissionType::Block_1, 2}})));
    int ends = 0;
    auto sub = board->OnShowTimeEnd.Subscribe([&] { ++ends; });
    Tap(0, 0);
    EXPECT_EQ(State(), GameState::Win);
    EXPECT_EQ(ends, 1);
    // Just the pair's 2 * 500: with no move left there is no bonus.
    EXPECT_EQ(Score(), 1000);
}

TEST_F(BoardTest, NoMovesIsRaisedBeforeTheLevelIsLost) {
    // The only move clears two of the five blocks wanted, so the moves run out with 3 still to
    // collect.
    Start(DrawLevel({"", "", "", "", "", "", "", "2323", "1123"}, {}, 1, Goals({{MissionType::Block_1, 5}})));
    GameState atRaise = GameState::None;
    // Reads the state inside the callback, because after the tap has settled it is already Lose.
    auto sub = board->OnNoMoves.Subscribe([&] { atRaise = State(); });
    std::vector<AttemptResult> ends;
    auto end = board->OnAttemptEnd.Subscribe([&](const AttemptResult& r) { ends.push_back(r); });
    Tap(0, 0);
    EXPECT_EQ(atRaise, GameState::Playing);
    EXPECT_EQ(State(), GameState::Lose);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].state, GameState::Lose);
    EXPECT_EQ(ends[0].movesUsed, 1);
    EXPECT_EQ(ends[0].movesLeft, 0);
    int shown = -1;
    auto counter = board->OnMoveCountChanged.Subscribe([&](int moves) { shown = moves; });
    // Extra moves reopen a lost attempt: the count goes from 0 to 5, the state returns to Playing
    // and taps are accepted again.
    board->ExtraMove(5);
    EXPECT_EQ(shown, 5);
    EXPECT_TRUE(board->IsTouchable);
    EXPECT_EQ(State(), GameState::Playing);
    EXPECT_EQ(board->Play().ExtraMove, 5);
}

TEST_F(BoardTest, NoShuffleIsTakenEvenWhenTheGoalsAreDone) {
    // Once the pair is gone, a 2 at x = 3 and a 3 at x = 5 remain. They neither match nor touch,
    // so no move can follow although the goal is met.
    Start(DrawLevel({"", "", "", "", "", "", "", "", "11_2_3"}, {}, 5, Goals({{MissionType::Block_1, 2}})));
    int noShuffle = 0;
    auto sub = board->OnNoShuffle.Subscribe([&] { ++noShuffle; });
    Tap(0, 0);
    EXPECT_EQ(Goal(MissionType::Block_1), 0);
    EXPECT_EQ(noShuffle, 1);
    // The missing move is handled ahead of the win, so the state stays Playing even with the goal
    // at 0.
    EXPECT_EQ(State(), GameState::Playing);
    EXPECT_FALSE(board->IsTouchable);
}

TEST_F(BoardTest, TheOutlineFollowsTheHoles) {
    Start(DrawLevel({"", "", "", "", "____.____"}));
    auto& b = board->cellBorders;
    EXPECT_EQ(b[0].Get(Direction::LeftBottom), Border::OuterLeftBottom);
    EXPECT_EQ(b[8].Get(Direction::RightBottom), Border::OuterRightBottom);
    EXPECT_EQ(b[80].Get(Direction::RightTop), Border::OuterRightTop);
    EXPECT_EQ(b[72].Get(Direction::LeftTop), Border::OuterLeftTop);
    EXPECT_EQ(b[4].Get(Direction::Bottom), Border::OuterBottom);
    // The fifth drawn row is y = 4, which puts the hole at (4,4), index 40.
    const CellBorder& hole = b[4 + 9 * 4];
    // A hole's edges are named from the side of the cell they bound: its bottom edge is the top of
    // the cell below, and its left edge is the right side of the cell to the left.
    EXPECT_EQ(hole.Get(Direction::Bottom), Border::OuterTop);
    EXPECT_EQ(hole.Get(Direction::Left), Border::OuterRight);
    EXPECT_EQ(hole.Get(Direction::LeftBottom), Border::InnerLeftBottom);
    EXPECT_EQ(hole.Get(Direction::Center), Border::None);
    EXPECT_EQ(b[40 + 1].Get(Direction::Center), Border::Center);
    // Two flags set on opposite corners give one border value that covers both, one for each
    // diagonal.
    EXPECT_EQ(Board::SelectCorner(true, false, false, true), Border::LeftTopRightBottom);
    EXPECT_EQ(Board::SelectCorner(false, true, true, false), Border::LeftBottomRightTop);
}

}  // namespace
}  // namespace pomerel::test

namespace pomerel::test {
namespace {

TEST_F(BoardTest, AMoveThatLeavesNoPossibleArrangementEndsOnTheNoShufflePath) {
    // After the pair goes, the two 2s and the 3 stand apart between holes: a shuffle cannot help.
    LogCapture log;
    Start(DrawLevel({".........", ".........", ".........", ".........", ".........", ".........",
                     ".........", ".........", "11.2.2.3."},
                    {}, 10, Goals({{MissionType::Block_1, 5}})));
    int noShuffle = 0;
    auto sub = board->OnNoShuffle.Subscribe([&] { ++noShuffle; });
    // The start may log too, so clearing here makes the count below cover only what follows the
    // tap.
    log.Clear();
    Tap(0, 0);
    EXPECT_EQ(noShuffle, 1);
    // A single line shows that the board gives up at once when no arrangement can help, without
    // repeating attempts.
    EXPECT_EQ(log.Count("Shuffle"), 1);
    EXPECT_FALSE(board->IsTouchable);
    EXPECT_FALSE(board->isShuffling);
}

TEST_F(BoardTest, TheShuffleItemIsSpentOnAnyCellButAHole) {
    std::vector<UserItemType> performed;
    Start(DrawLevel({"", "", "", "", "", "", "", "2323", "1123____."}));
    auto sub = board->OnActionItemPerform.Subscribe([&](UserItemType type) { performed.push_back(type); });
    board->ActiveActionItem = UserItemType::Shuffle;
    // (8,0) is the hole, the ninth character of the bottom row. The tap must leave the item armed
    // and report nothing.
    Tap(8, 0);
    EXPECT_EQ(board->ActiveActionItem, UserItemType::Shuffle);
    EXPECT_TRUE(performed.empty());
    Tap(2, 0);
    EXPECT_EQ(board->ActiveActionItem, UserItemType::None);
    EXPECT_EQ(performed, (std::vector<UserItemType>{UserItemType::Shuffle}));
    EXPECT_EQ(board->Play().Used.ActionShuffle, 1);
    // (2,0) belongs to a pair of 2s, yet the armed item takes the tap, so no move is spent.
    EXPECT_EQ(MovesLeft(), 20);
    EXPECT_TRUE(board->IsTouchable);
}

}  // namespace
}  // namespace pomerel::test

namespace pomerel::test {
namespace {

TEST_F(BoardTest, ABoardOfAllDifferentColoursRecoloursItsFirstTwoBlocks) {
    LogCapture log;
    // Six single colours cannot be paired by any rearrangement. The blocks do touch, though, so
    // giving the first two the same colour makes a group.
    Start(DrawLevel({"", "", "", "", "", "", "", "", "123456"}));
    EXPECT_EQ(log.Count("No Groups, change color"), 1);
    EXPECT_EQ(ColorAt(0, 0), ColorAt(1, 0));
    EXPECT_TRUE(board->IsTouchable);
    EXPECT_FALSE(board->cellGroups.empty());
}

}  // namespace
}  // namespace pomerel::test

namespace pomerel::test {
namespace {

// A level that puts a kind where it cannot stand, or gives it options it cannot have, is refused when
// the board is built: one logged line naming the cell and the reason, kept for the level screen.
TEST_F(BoardTest, AKindWhereItCannotStandIsRefusedWithItsReason) {
    // x and y are the lower left cell of the piece, and reason is text that both the log line and
    // the board's refusal must contain.
    struct Case {
        const char* name;
        BlockLayerType layer;
        int x, y, color, health;
        bool hole;
        const char* reason;
    };
    // Each row breaks one rule and keeps its other values valid, so the reason is unambiguous. The
    // toy box in the corner has 4 toys, a number allowed, and fails by its place alone.
    const Case cases[] = {
        {"a large piece at the top-right corner", BlockLayerType::ToyBox, 8, 8, 0, 4, false, "does not fit"},
        {"a kind on a hole", BlockLayerType::Balloon, 4, 4, 0, 0, true, "is a hole"},
        {"a coloured box without a colour", BlockLayerType::BoxColored, 4, 4, 0, 0, false,
         "colour from 1 to 6"},
        {"a coloured box of colour 7", BlockLayerType::BoxColored, 4, 4, 7, 0, false, "colour from 1 to 6"},
        {"a tractor without a colour", BlockLayerType::Tractor, 4, 4, 0, 3, false, "colour from 1 to 6"},
        {"a tractor of capacity 0", BlockLayerType::Tractor, 4, 4, 2, 0, false, "capacity"},
        {"a basket of health 0", BlockLayerType::BlockBasket, 4, 4, 2, 0, false, "counter"},
        {"a toy box of three toys", BlockLayerType::ToyBox, 4, 4, 0, 3, false, "4 or 5 toys"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LevelModel level = DrawLevel({"123123123", "231231231", "312312312", "123123123", "231231231",
                                      "312312312", "123123123", "231231231", "312312312"});
        // A kind larger than one cell must be written into each cell it covers, all with the same
        // group.
        const Vector2Int size = ObstacleFactory::SizeOf(c.layer);
        for (int dx = 0; dx < size.x; ++dx) {
            for (int dy = 0; dy < size.y; ++dy) {
                // For the toy box at (8,8), x = 9 would give index 9 + 9 * 8 = 81, past the last
                // cell, 80. Only the part on the board is written.
                if (c.x + dx > 8 || c.y + dy > 8) continue;
                auto& cell = level.cells[(c.x + dx) + 9 * (c.y + dy)];
                cell.blockLayer = c.layer;
                cell.SetColor(c.color);
                cell.SetHealth(c.health);
                cell.SetGroup(1);
                cell.isHole = c.hole;
            }
        }
        LogCapture log;
        // Start builds the new board before its assignment drops the old one. Resetting first
        // keeps two boards from existing at once.
        board.reset();
        EXPECT_FALSE(Start(level));
        ASSERT_EQ(log.Lines().size(), 1u) << log.Lines().front();
        EXPECT_TRUE(log.Contains(c.reason)) << log.Lines().front();
        // A refused board is still there after Start returns false, so its reason can be read from
        // it.
        EXPECT_NE(board->Refusal().find(c.reason), std::string::npos);
        // The refusal must also name the cell as "x,y", such as "8,8" for the piece in the corner.
        EXPECT_NE(board->Refusal().find(std::to_string(c.x) + "," + std::to_string(c.y)), std::string::npos)
            << board->Refusal();
    }
}

}  // namespace
}  // namespace pomerel::test

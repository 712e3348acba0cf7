// Tractors and the fall-down collectibles: a tractor fills with the broken blocks of its colour and
// drives along its row when full; dolls and jumping rabbits are collected at the bottom of their
// column.
#include <algorithm>

#include "BoardFixture.h"
#include "device/MathUtil.h"

namespace pomerel::test {
namespace {

// A tractor on (x, y) and (x + 1, y).
void PutTractor(LevelModel& level, int x, int y, int color, int capacity, int group) {
    for (int dx = 0; dx < 2; ++dx) {
        auto& cell = level.cells[(x + dx) + 9 * y];
        cell.ClearBlockLayer();
        cell.blockLayer = BlockLayerType::Tractor;
        cell.SetColor(color);
        cell.SetHealth(capacity);
        cell.SetGroup(group);
    }
}

void Put(LevelModel& level, int x, int y, BlockLayerType layer) {
    auto& cell = level.cells[x + 9 * y];
    cell.ClearBlockLayer();
    cell.blockLayer = layer;
}

int Fuel(const Cell& cell) {
    for (const auto& [name, value] : cell.BlockObstacle->State()) {
        if (name == "fuel") return value;
    }
    return -1;
}

// How long a collected block flies from one cell to another: 0.003 s a unit of its curved path.
double Flight(Vector2 from, Vector2 to) {
    const auto path = MathUtil::CurvedPath(Vector3(from), Vector3(to), 150);
    double length = 0;
    for (size_t i = 1; i < path.size(); ++i) length += (path[i].XY() - path[i - 1].XY()).Length();
    return length * 0.003;
}

// The tractor stands in the top row, so nothing falls into the row it clears.
const std::vector<std::string> kRows = {
    "__2z_3_2_",  // the tractor on (0,8) and (1,8); a three-layer box; a jailed block
    "232323232",  //
    "113323232",  // the group of two that fills it, under the tractor (nothing above it falls)
    "323232323",  //
    "232323232",  //
    "323232323",  //
    "232323232",  //
    "323232323",  //
    "232323232",  //
};
const std::vector<std::string> kCovers = {"     j   "};

TEST_F(BoardTest, TractorFillsFromAGroupAndDrivesItsRowWhenFull) {
    LevelModel level =
        DrawLevel(kRows, kCovers, 20, Goals({{MissionType::Block_6, 99}, {MissionType::Box, 1}}));
    PutTractor(level, 0, 8, 1, 2, 1);
    ASSERT_TRUE(Start(level));
    ASSERT_EQ(board->tractors.size(), 1u);
    EXPECT_EQ(At(0, 8).BlockObstacle, At(1, 8).BlockObstacle);
    const Vector2 tractorAt = At(0, 8).BlockObstacle->position;
    const Vector2 shifted = Item::CellPosition(0, 8) + Vector2{34, 0};
    EXPECT_EQ(tractorAt, shifted);

    recorder.Clear();
    const double start = Now();
    ASSERT_TRUE(Tap(0, 6, false));
    EXPECT_EQ(Fuel(At(0, 8)), 2);

    // Each block flies from its cell the moment it breaks; the gauge fills as it lands.
    const auto flights = recorder.Find("trail", "EFFECT_BLOCK_COLLECT");
    ASSERT_EQ(flights.size(), 2u);
    for (int x = 0; x < 2; ++x) {
        EXPECT_NEAR(flights[x].time - start, 0, 1e-9);
        EXPECT_EQ(flights[x].value, 1);
    }
    const double lastArrival = start + Flight(Item::CellPosition(1, 6), tractorAt);

    Timeline::Main().RunUntilIdle();
    // The drive starts when the last block has arrived and crosses a cell every 0.156 s.
    const auto wheel = recorder.Times("state", "Tractor Wheel");
    ASSERT_EQ(wheel.size(), 1u);
    EXPECT_NEAR(wheel[0], lastArrival, 1e-4);
    std::vector<double> rowBreaks;
    for (const auto& e : recorder.Find("effect", "EFFECT_BLOCK_BREAK")) {
        if (e.y == 8) rowBreaks.push_back(e.time);
    }
    ASSERT_EQ(rowBreaks.size(), 3u) << recorder.Dump();  // (2,8), the jailed (5,8), (7,8)
    std::sort(rowBreaks.begin(), rowBreaks.end());
    EXPECT_NEAR(rowBreaks.front() - wheel[0], 0.6 + 0.0023 * 2 * 68, 1e-4);
    EXPECT_NEAR(rowBreaks.back() - wheel[0], 0.6 + 0.0023 * 7 * 68, 1e-4);

    // The tractor is gone, the three-layer box with it, and the jail keeps its block's place.
    EXPECT_TRUE(board->tractors.empty());
    EXPECT_FALSE(At(0, 8).HasBlockObstacle());
    EXPECT_FALSE(At(1, 8).HasBlockObstacle());
    EXPECT_FALSE(At(3, 8).HasBlockObstacle());
    EXPECT_EQ(Goal(MissionType::Box), 0);
    ASSERT_NE(At(5, 8).CoverObstacle, nullptr);
    EXPECT_TRUE(At(5, 8).HasCoverObstacle());
    for (int x = 0; x < 9; ++x) EXPECT_FALSE(At(x, 8).Block) << x;
    EXPECT_TRUE(board->IsTouchable);
}

TEST_F(BoardTest, TractorTakesOnlyItsColourAndOnlyUpToItsCapacity) {
    struct Case {
        const char* name;
        const char* groupRow;  // row 6, tapped at (0,6)
        int capacity;
        int secondCapacity;  // a second tractor of colour 1 on (0,0), listed first; 0 for none
        int fuel, secondFuel;
    };
    const Case cases[] = {
        {"another colour", "222323232", 5, 0, 0, -1},
        {"fills with five of six", "111111323", 5, 0, 5, -1},
        {"the sixth goes to the other tractor", "111111323", 5, 9, 5, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> rows = kRows;
        rows[2] = c.groupRow;
        LevelModel level = DrawLevel(rows);
        PutTractor(level, 0, 8, 1, c.capacity, 1);
        if (c.secondCapacity) PutTractor(level, 0, 0, 1, c.secondCapacity, 2);
        ASSERT_TRUE(Start(level));
        ASSERT_TRUE(Tap(0, 6, false));
        EXPECT_EQ(Fuel(At(0, 8)), c.fuel);
        if (c.secondCapacity) {
            EXPECT_EQ(Fuel(At(0, 0)), c.secondFuel);
        }
        Timeline::Main().RunUntilIdle();
    }
}

TEST_F(BoardTest, TractorFillsFromTheBlocksARocketBreaks) {
    std::vector<std::string> rows = kRows;
    rows[2] = "1h1231311";  // colour 1 at x = 0, 2, 5, 7, 8
    LevelModel level = DrawLevel(rows);
    PutTractor(level, 0, 8, 1, 9, 1);
    ASSERT_TRUE(Start(level));
    recorder.Clear();
    const double start = Now();
    ASSERT_TRUE(Tap(1, 6, false));
    EXPECT_EQ(Fuel(At(0, 8)), 5);
    // Each flight starts when the rocket breaks its block.
    const auto flights = recorder.Find("trail", "EFFECT_BLOCK_COLLECT");
    ASSERT_EQ(flights.size(), 5u);
    std::vector<double> times;
    for (const auto& f : flights) times.push_back(f.time - start);
    std::sort(times.begin(), times.end());
    EXPECT_NEAR(times.front(), 0.27 + 0.00055 * 68, 1e-4);
    EXPECT_NEAR(times.back(), 0.27 + 0.00055 * 7 * 68, 1e-4);
    Timeline::Main().RunUntilIdle();
    EXPECT_EQ(board->tractors.size(), 1u);  // not full: it stays
}

TEST_F(BoardTest, ARainbowCombinationOffersEveryTargetToTheTractorsAsItsTrailArrives) {
    std::vector<std::string> rows = kRows;
    rows[4] = "2323rh323";  // a rainbow of colour 1 beside a rocket; colour 1 at (0,6) and (1,6)
    LevelModel level = DrawLevel(rows);
    PutTractor(level, 0, 8, 1, 9, 1);
    ASSERT_TRUE(Start(level));
    recorder.Clear();
    const double start = Now();
    ASSERT_TRUE(Tap(4, 4, false));
    EXPECT_EQ(Fuel(At(0, 8)), 2);
    // Two targets: trails from 0.65 s, 0.15 s apart, each reaching its block 0.5 s later.
    const auto flights = recorder.Times("trail", "EFFECT_BLOCK_COLLECT");
    ASSERT_EQ(flights.size(), 2u);
    EXPECT_NEAR(flights[0] - start, 0.65 + 0.5, 1e-4);
    EXPECT_NEAR(flights[1] - start, 0.65 + 0.15 + 0.5, 1e-4);
    Timeline::Main().RunUntilIdle();
}

TEST_F(BoardTest, TwoFullTractorsDriveOneAfterTheOtherTheLaterListedFirst) {
    std::vector<std::string> rows = kRows;
    rows[0] = "__2323232";
    rows[2] = "111123232";
    rows[8] = "__3232323";
    LevelModel level = DrawLevel(rows);
    PutTractor(level, 0, 0, 1, 2, 1);
    PutTractor(level, 0, 8, 1, 2, 2);
    ASSERT_TRUE(Start(level));
    ASSERT_TRUE(Tap(0, 6, false));
    EXPECT_EQ(Fuel(At(0, 8)), 2);
    EXPECT_EQ(Fuel(At(0, 0)), 2);
    recorder.Clear();
    Timeline::Main().RunUntilIdle();
    const auto wheels = recorder.Find("state", "Tractor Wheel");
    ASSERT_EQ(wheels.size(), 2u);
    EXPECT_EQ(wheels[0].y, 8);
    EXPECT_EQ(wheels[1].y, 0);
    // The second starts when the wait for the first (its last block's arrival + 2 s) ends; its own
    // blocks arrived long before.
    EXPECT_NEAR(wheels[1].time, wheels[0].time + 2.0, 1e-4);
    EXPECT_TRUE(board->tractors.empty());
}

TEST_F(BoardTest, ATractorRefusesTheHammerAndALevelMustGiveItAColourAndACapacity) {
    LevelModel level = DrawLevel(kRows);
    PutTractor(level, 0, 8, 1, 3, 1);
    ASSERT_TRUE(Start(level));
    board->ActiveActionItem = UserItemType::Hammer;
    EXPECT_FALSE(Tap(1, 8));
    EXPECT_EQ(board->ActiveActionItem, UserItemType::Hammer);
    EXPECT_TRUE(At(1, 8).HasBlockObstacle());

    struct Case {
        int color, capacity;
        bool plays;
    };
    for (const Case c :
         {Case{1, 3, true}, Case{6, 1, true}, Case{0, 3, false}, Case{7, 3, false}, Case{2, 0, false}}) {
        SCOPED_TRACE(testing::Message() << "colour " << c.color << " capacity " << c.capacity);
        LevelModel other = DrawLevel(kRows);
        PutTractor(other, 0, 8, c.color, c.capacity, 1);
        EXPECT_EQ(Start(other), c.plays);
    }
}

TEST_F(BoardTest, FallDownPiecesAreCollectedAtTheBottomOfTheirColumn) {
    struct Case {
        const char* name;
        BlockLayerType layer;
        MissionType goal;
        const char* sound;
        bool holeBelow;  // the column's lowest cell is a hole: the piece is collected one row up
    };
    const Case cases[] = {
        {"doll", BlockLayerType::BunnyDollS, MissionType::Doll, "BROOCH", false},
        {"rabbit", BlockLayerType::RabbitJump, MissionType::RabbitJump, "DOLL", false},
        {"doll above a hole", BlockLayerType::BunnyDollS, MissionType::Doll, "BROOCH", true},
        {"rabbit above a hole", BlockLayerType::RabbitJump, MissionType::RabbitJump, "DOLL", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Filler rows that never touch the tapped group.
        std::vector<std::string> rows = {"454545454", "545454545", "454545454", "545454545",
                                         "454545454", "545454545", "454545454"};
        if (c.holeBelow) {
            rows.back() = "454_54545";    // the piece on (3,2)
            rows.push_back("322245454");  // the group: (1..3,1)
            rows.push_back("131.13131");  // a hole at the bottom of column 3
        } else {
            rows.push_back("131_13131");  // the piece on (3,1)
            rows.push_back("322245454");  // the group: (1..3,0)
        }
        const int pieceY = c.holeBelow ? 2 : 1;
        LevelModel level = DrawLevel(rows, {}, 20, Goals({{c.goal, 2}, {MissionType::Block_6, 99}}));
        Put(level, 3, pieceY, c.layer);
        ASSERT_TRUE(Start(level));
        ASSERT_TRUE(At(3, pieceY).HasBlockObstacle());
        const int score = Score();
        recorder.Clear();
        ASSERT_TRUE(Tap(1, pieceY - 1));
        EXPECT_EQ(Goal(c.goal), 1) << recorder.Dump();
        EXPECT_EQ(recorder.Count("sound", c.sound), 1);
        EXPECT_GE(Score() - score, 2500);
        for (int y = 0; y < 9; ++y) EXPECT_FALSE(At(3, y).HasBlockObstacle()) << y;
        EXPECT_TRUE(board->dolls.empty());
    }
}

TEST_F(BoardTest, ADollThatReachesTheBottomDuringTheItemQueueIsCollected) {
    // A rainbow and a bomb turn the one block of colour 1, under the doll, into a bomb; the bomb fires
    // from the queue and the doll falls into its cell.
    std::vector<std::string> rows = {
        "232323232", "323232323", "232323232", "323232323",
        "232rb3232", "323232323", "232323232", "323_23232",  // the doll on (3,1)
        "232123232",                                         // the one block of colour 1, under it
    };
    LevelModel level = DrawLevel(rows, {}, 20, Goals({{MissionType::Doll, 1}, {MissionType::Block_6, 99}}));
    Put(level, 3, 1, BlockLayerType::BunnyDollS);
    ASSERT_TRUE(Start(level));
    ASSERT_TRUE(Tap(3, 4));
    EXPECT_EQ(Goal(MissionType::Doll), 0) << recorder.Dump();
    EXPECT_FALSE(At(3, 0).HasBlockObstacle());
    EXPECT_FALSE(At(3, 1).HasBlockObstacle());
}

TEST_F(BoardTest, ALargeDollCellStaysEmpty) {
    LevelModel level = DrawLevel(kRows);
    Put(level, 4, 8, BlockLayerType::BunnyDollL);
    ASSERT_TRUE(Start(level));
    EXPECT_TRUE(At(4, 8).IsEmpty());
    EXPECT_EQ(At(4, 8).BlockObstacle, nullptr);
}

// At the end of a move a jumping rabbit that did not fall swaps with the piece above it; one with only
// empty cells above, or one that fell during the move, stays.
TEST_F(BoardTest, AJumpingRabbitClimbsOverThePieceAboveUnlessItFell) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;  // the rabbit goes on (4,4); the tap is on (0,0)
        int rabbitY;                    // where it stands after the move
    };
    // Column 4 is stacked from the bottom, so nothing falls as the level starts.
    const Case cases[] = {
        // A pair elsewhere is cleared: the rabbit did not fall, and climbs over the 5 above it.
        {"a block above", {"", "", "", "....5", "....R", "....3", "....2", "....3", "11..2..44"}, 5},
        // Nothing above the rabbit: it stays.
        {"only empty cells above", {"", "", "", "", "....R", "....3", "....2", "....3", "11..2..44"}, 4},
        // The pair under the rabbit goes, so it falls this move and does not climb.
        {"it fell this move", {"", "", "", "....5", "....R", "....2", "....2", "....3", "11..2..44"}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> rows = c.rows;
        for (auto& row : rows) std::replace(row.begin(), row.end(), 'R', '_');
        LevelModel level =
            DrawLevel(rows, {}, 20, Goals({{MissionType::RabbitJump, 1}, {MissionType::Block_6, 9}}));
        Put(level, 4, 4, BlockLayerType::RabbitJump);
        board.reset();
        Timeline::ResetMain();
        ASSERT_TRUE(Start(level));
        const int tapX = std::string(c.name) == "it fell this move" ? 4 : 0;
        const int tapY = std::string(c.name) == "it fell this move" ? 2 : 0;
        ASSERT_TRUE(Tap(tapX, tapY));
        const BlockObstacleImpl* rabbit = nullptr;
        for (auto& cell : board->cells) {
            if (cell.HasBlockObstacle() && cell.BlockObstacle->objectType == BlockLayerType::RabbitJump)
                rabbit = cell.BlockObstacle;
        }
        ASSERT_NE(rabbit, nullptr);
        EXPECT_EQ(rabbit->IndexY, c.rabbitY);
        EXPECT_EQ(At(4, c.rabbitY).BlockObstacle, rabbit);
    }
}

}  // namespace
}  // namespace pomerel::test

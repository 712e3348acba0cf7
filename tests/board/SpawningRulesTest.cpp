// Makers (crab, balloon nest, hen), the egg rabbit, and what grows or moves at the end of a move.
#include <algorithm>

#include "BoardFixture.h"
#include "obstacles/BalloonNest.h"
#include "obstacles/Hen.h"
#include "obstacles/Spawning.h"

namespace pomerel::test {
namespace {

// Stand-ins for kinds built elsewhere: a balloon and a chick egg that a match or an item kills, a mud
// that spreads onto a free neighbour (and holds the spreading when killed), a vine that grows over a
// plain block, and a clover that warps.
struct TestPiece : BlockObstacleImpl {
    explicit TestPiece(BlockLayerType type) : BlockObstacleImpl(type, 1) {}
    std::unique_ptr<BlockObstacleImpl> Clone() const override { return std::make_unique<TestPiece>(*this); }
    HitType ItemHitType() const override { return HitType::Around; }
    ClearType ItemClearType() const override { return ClearType::Hit; }
};

struct TestMud : TestPiece {
    TestMud() : TestPiece(BlockLayerType::Mud) {}
    std::unique_ptr<BlockObstacleImpl> Clone() const override { return std::make_unique<TestMud>(*this); }
    bool IsFixed() const override { return true; }
    MoveEndStep MoveEnd() const override { return MoveEndStep::SpreadBlock; }
    Cell* SpreadTarget() override {
        return Spawning::FreeNeighbour(*context, *context->CellAt(IndexX, IndexY));
    }
    void SpreadTo(Cell& target, float delay) override {
        Spawning::GrowObstacle(*context, *context->CellAt(IndexX, IndexY), target,
                               std::make_unique<TestMud>(), delay);
    }

protected:
    void coHit(const HitArgs& hit) override {
        TestPiece::coHit(hit);
        if (health == 0) context->HoldMoveEnd(MoveEndStep::SpreadBlock);
    }
};

struct TestVine : CoverObstacleImpl {
    TestVine() : CoverObstacleImpl(CoverLayerType::Vine, 1) {}
    std::unique_ptr<CoverObstacleImpl> Clone() const override { return std::make_unique<TestVine>(*this); }
    HitType ItemHitType() const override { return HitType::Around; }
    MoveEndStep MoveEnd() const override { return MoveEndStep::SpreadCover; }
    Cell* SpreadTarget() override {
        return Spawning::PlainBlockNeighbour(*context, *context->CellAt(IndexX, IndexY));
    }
    void SpreadTo(Cell& target, float delay) override {
        Spawning::GrowCover(*context, target, std::make_unique<TestVine>(), delay);
    }
};

struct TestClover : TestPiece {
    TestClover() : TestPiece(BlockLayerType::Clover) {}
    std::unique_ptr<BlockObstacleImpl> Clone() const override { return std::make_unique<TestClover>(*this); }
    MoveEndStep MoveEnd() const override { return MoveEndStep::Warp; }
    std::unique_ptr<BlockObstacleImpl> Renewed() const override { return std::make_unique<TestClover>(); }
};

// A sponge as its kind's class uses the seam: when a hit kills it, bubbles cover the square around it.
struct TestSponge : TestPiece {
    TestSponge() : TestPiece(BlockLayerType::Sponge) {}
    std::unique_ptr<BlockObstacleImpl> Clone() const override { return std::make_unique<TestSponge>(*this); }
    void AfterHit(Cell& cell, float delay) override {
        if (!IsLive()) Spawning::BubblesAround(*context, cell, delay);
    }
};

// The real makers, making the stand-ins.
struct TestNest : BalloonNest {
    std::unique_ptr<BlockObstacleImpl> Clone() const override { return std::make_unique<TestNest>(*this); }

protected:
    std::unique_ptr<BlockObstacleImpl> MadePiece() const override {
        return std::make_unique<TestPiece>(BlockLayerType::Balloon);
    }
};

struct TestHen : Hen {
    std::unique_ptr<BlockObstacleImpl> Clone() const override { return std::make_unique<TestHen>(*this); }

protected:
    std::unique_ptr<BlockObstacleImpl> MadePiece() const override {
        return std::make_unique<TestPiece>(BlockLayerType::ChickEgg);
    }
};

class SpawningRulesTest : public BoardTest {
protected:
    // Puts a piece of kind T in place of the obstacle on the cell (every cell of it).
    template <class T>
    T* Swap(int x, int y) {
        BlockObstacleImpl* old = At(x, y).BlockObstacle;
        auto made = std::make_unique<T>();
        made->IndexX = old->IndexX;
        made->IndexY = old->IndexY;
        made->position = old->position;
        T* raw = static_cast<T*>(board->Adopt(std::move(made)));
        for (Cell& cell : board->cells) {
            if (cell.BlockObstacle == old) cell.BlockObstacle = raw;
        }
        std::replace(board->blockObstacles.begin(), board->blockObstacles.end(), old,
                     static_cast<BlockObstacleImpl*>(raw));
        return raw;
    }
    bool Hammer(int x, int y) {
        board->ActiveActionItem = UserItemType::Hammer;
        return Tap(x, y);
    }
    // The cells with a live cover, by index.
    std::vector<int> Covered() {
        std::vector<int> found;
        for (Cell& cell : board->cells) {
            if (cell.HasCoverObstacle()) found.push_back(cell.IndexX + 9 * cell.IndexY);
        }
        return found;
    }
    std::vector<int> CellsOf(BlockLayerType type) {
        std::vector<int> found;
        for (Cell& cell : board->cells) {
            if (cell.HasBlockObstacle() && cell.BlockObstacle->objectType == type)
                found.push_back(cell.IndexX + 9 * cell.IndexY);
        }
        return found;
    }
    static int Asleep(const BlockObstacleImpl* piece) { return piece->State().at(0).second; }
};

// A crab in a corner of blocks without groups; a lone rocket far away keeps a move on the board.
const std::vector<std::string> kCrabBoard = {
    "h........", ".........", ".........", ".........", ".........",
    ".........", "123......", "231......", "c12......",
};

TEST_F(SpawningRulesTest, ACrabMakesBubblesUntilTheLevelHasItsTargetThenEveryCrabSleeps) {
    ASSERT_TRUE(Start(DrawLevel(kCrabBoard, {}, 20, Goals({{MissionType::Bubble, 2}}))));
    BlockObstacleImpl* crab = At(0, 0).BlockObstacle;
    ASSERT_TRUE(Hammer(0, 0));
    EXPECT_EQ(Covered().size(), 1u);
    EXPECT_EQ(Asleep(crab), 0);
    ASSERT_TRUE(Hammer(0, 0));
    EXPECT_EQ(Covered().size(), 2u);
    EXPECT_EQ(Asleep(crab), 1);
    EXPECT_EQ(recorder.Count("state", "Crab End"), 1);
    // Asleep: a hit makes nothing, and the crab stays.
    ASSERT_TRUE(Hammer(0, 0));
    EXPECT_EQ(Covered().size(), 2u);
    EXPECT_TRUE(At(0, 0).HasBlockObstacle());
    EXPECT_EQ(board->Made(MissionType::Bubble), 2);
}

TEST_F(SpawningRulesTest, TheSameSeedSendsTheBubblesToTheSameCells) {
    std::vector<std::vector<int>> runs;
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(Start(DrawLevel(kCrabBoard, {}, 20, Goals({{MissionType::Bubble, 5}})), true, {}, 77));
        for (int hit = 0; hit < 3; ++hit) ASSERT_TRUE(Hammer(0, 0));
        runs.push_back(Covered());
    }
    EXPECT_EQ(runs[0].size(), 3u);
    EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(SpawningRulesTest, ACrabMakesNothingWithoutABubbleGoalOrWhenBubblesBuiltAlreadyMeetIt) {
    struct Case {
        const char* name;
        LevelModel::Mission goals;
        std::vector<std::string> covers;
    };
    const Case cases[] = {
        {"no bubble goal", {}, {}},
        {"two built bubbles, target two",
         Goals({{MissionType::Bubble, 2}}),
         {" ", " ", " ", " ", " ", " ", "uu", " ", " "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Start(DrawLevel(kCrabBoard, c.covers, 20, c.goals)));
        const size_t before = Covered().size();
        ASSERT_TRUE(Hammer(0, 0));
        EXPECT_EQ(Covered().size(), before);
    }
}

TEST_F(SpawningRulesTest, ACrabThatFindsNoCellForABubbleMakesNone) {
    // Every other cell already has a live bubble (a crab's own cell never takes one).
    ASSERT_TRUE(Start(DrawLevel({".........", ".........", ".........", ".........", ".........", ".........",
                                 ".........", ".........", "c12h....."},
                                {" ", " ", " ", " ", " ", " ", " ", " ", " uuu"}, 20,
                                Goals({{MissionType::Bubble, 9}}))));
    ASSERT_TRUE(Hammer(0, 0));
    EXPECT_EQ(Covered().size(), 3u);
    EXPECT_EQ(board->Made(MissionType::Bubble), 3);
    EXPECT_EQ(recorder.Count("state", "Bubble Crab"), 0);
}

TEST_F(SpawningRulesTest, ASpongeInACornerCoversItsCellAndItsThreeNeighboursEachRaisingTheBubbleGoal) {
    // The sponge at the bottom left, destroyed by the pair beside it; the box above it takes a bubble
    // too (it can be cleared), the rocket's cell has a bubble already.
    ASSERT_TRUE(Start(DrawLevel({".........", ".........", ".........", ".........", ".........", ".........",
                                 ".........", "x11......", "x22h....."},
                                {" ", " ", " ", " ", " ", " ", " ", " ", "   u"}, 20,
                                Goals({{MissionType::Bubble, 3}}))));
    Swap<TestSponge>(0, 0);
    ASSERT_TRUE(Tap(1, 0));
    EXPECT_EQ(Covered(), (std::vector<int>{0, 1, 3, 9, 10}));
    EXPECT_EQ(Goal(MissionType::Bubble), 7);
}

TEST_F(SpawningRulesTest, ABalloonFromANestTakesOnlyAFreeCellAndItsBlockCountsForNothing) {
    // Beside the nest: an item, a jailed block, a box; the one free cell is the plain block at the end.
    for (uint64_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        ASSERT_TRUE(Start(DrawLevel({".........", ".........", ".........", ".........", ".........",
                                     ".........", ".........", ".........", "nh2x1...."},
                                    {" ", " ", " ", " ", " ", " ", " ", " ", "  j"}, 20,
                                    Goals({{MissionType::Balloon, 5}})),
                          true, {}, seed));
        Swap<TestNest>(0, 0);
        SolidBlock* block = At(4, 0).Block;
        ASSERT_TRUE(Hammer(0, 0));
        EXPECT_EQ(CellsOf(BlockLayerType::Balloon), std::vector<int>{4});
        EXPECT_EQ(At(4, 0).Block, nullptr);
        EXPECT_EQ(std::count(board->blocks.begin(), board->blocks.end(), block), 0);
        EXPECT_EQ(Score(), 0);
        EXPECT_EQ(board->Made(MissionType::Balloon), 1);
    }
}

TEST_F(SpawningRulesTest, AHenLaysOnlyOnAHitThatLandsAndSleepsWithTheLastEgg) {
    // A group of two beside two cells of the hen: the second hit of the move is refused.
    ASSERT_TRUE(Start(DrawLevel({"h........", ".........", ".........", ".........", ".........", ".........",
                                 ".........", "HH1......", "HH1......"},
                                {}, 20, Goals({{MissionType::Chick, 2}}))));
    TestHen* hen = Swap<TestHen>(0, 0);
    ASSERT_TRUE(Tap(2, 0));
    EXPECT_EQ(CellsOf(BlockLayerType::ChickEgg).size(), 1u);
    EXPECT_EQ(Asleep(hen), 0);
    ASSERT_TRUE(Hammer(1, 1));
    EXPECT_EQ(CellsOf(BlockLayerType::ChickEgg).size(), 2u);
    EXPECT_EQ(Asleep(hen), 1);
    EXPECT_EQ(recorder.Count("state", "Hen End"), 1);
    // The hen never leaves the board.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(At(i % 2, i / 2).BlockObstacle, hen);
}

TEST_F(SpawningRulesTest, AnEggRabbitCountsAnEggAHitAndSleepsWhenTheEggGoalIsDone) {
    ASSERT_TRUE(Start(DrawLevel({"h........", ".........", ".........", ".........", ".........", ".........",
                                 ".........", ".........", "e1......."},
                                {}, 20, Goals({{MissionType::Egg, 2}, {MissionType::Block_6, 9}}))));
    BlockObstacleImpl* rabbit = At(0, 0).BlockObstacle;
    ASSERT_TRUE(Hammer(0, 0));
    EXPECT_EQ(Goal(MissionType::Egg), 1);
    EXPECT_EQ(Score(), 500);
    ASSERT_TRUE(Hammer(0, 0));
    EXPECT_EQ(Goal(MissionType::Egg), 0);
    EXPECT_EQ(Asleep(rabbit), 1);
    EXPECT_EQ(recorder.Count("state", "EggEnd"), 1);
    // Asleep: the hit is ignored.
    ASSERT_TRUE(Hammer(0, 0));
    EXPECT_EQ(Score(), 1000);
    EXPECT_EQ(recorder.Count("sound", "GOLD_CARROT"), 2);
}

TEST_F(SpawningRulesTest, AtTheEndOfAMoveTheBlockObstacleSpreadsBeforeTheCover) {
    // A mud at the left, a vine over the block at the right, one plain block between them that each
    // could take.  The move is a pair far away; a second mud beside it is destroyed in one case.
    struct Case {
        const char* name;
        bool destroyMud;
        BlockLayerType between;
        bool vineBetween;
    };
    const Case cases[] = {
        {"the mud grows first", false, BlockLayerType::Mud, false},
        {"a mud destroyed this move: no mud grows, the vine does", true, BlockLayerType::None, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Start(DrawLevel({".........", ".........", ".........", ".........", ".........",
                                     ".........", ".........", ".........", "x23...44x"},
                                    {}, 20, Goals({{MissionType::Mud, 5}, {MissionType::Vine, 5}}))));
        Swap<TestMud>(0, 0);
        if (c.destroyMud) {
            Swap<TestMud>(8, 0);
        } else {
            board->DetachObstacle(At(8, 0).BlockObstacle);
        }
        board->PlaceCover(At(2, 0), std::make_unique<TestVine>());
        ASSERT_TRUE(Tap(6, 0));
        Cell& between = At(1, 0);
        EXPECT_EQ(between.HasBlockObstacle() ? between.BlockObstacle->objectType : BlockLayerType::None,
                  c.between);
        EXPECT_EQ(between.HasCoverObstacle(), c.vineBetween);
        EXPECT_EQ(Goal(MissionType::Mud), c.destroyMud ? 4 : 6);
        EXPECT_EQ(Goal(MissionType::Vine), c.vineBetween ? 6 : 5);
    }
}

TEST_F(SpawningRulesTest, CloversWarpToTheSameFreeCellsForTheSameSeedAndStayOnceTheirGoalIsDone) {
    const std::vector<std::string> picture = {".........", ".........", ".........", ".........", ".........",
                                              ".........", ".........", "23.......", "x1....44."};
    std::vector<std::vector<int>> runs;
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(
            Start(DrawLevel(picture, {}, 20, Goals({{MissionType::Clover, 3}, {MissionType::Block_6, 9}})),
                  true, {}, 99));
        Swap<TestClover>(0, 0);
        ASSERT_TRUE(Tap(6, 0));
        runs.push_back(CellsOf(BlockLayerType::Clover));
        EXPECT_EQ(runs.back().size(), 1u);
        EXPECT_EQ(recorder.Count("sound", "CLOVER_WARP"), run + 1);
    }
    EXPECT_EQ(runs[0], runs[1]);

    // No clover goal left: the clover stays.
    ASSERT_TRUE(Start(DrawLevel(picture)));
    Swap<TestClover>(0, 0);
    ASSERT_TRUE(Tap(6, 0));
    EXPECT_EQ(CellsOf(BlockLayerType::Clover), std::vector<int>{0});
}

}  // namespace
}  // namespace pomerel::test

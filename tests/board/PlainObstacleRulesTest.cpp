// The plain obstacle kinds (boxes, balloons, bush, egg, gift box, metal box, pop corn, seal, tree,
// broccoli, corn can, and the countdown of the sponge and the clover) and the metal jail and vine
// covers, as a level designer sees them on small drawn boards.
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "obstacles/Vine.h"

namespace pomerel::test {
namespace {

// Puts a piece of that layer (with its "Health" and "Color" options when above 0) on a drawn level.
void Put(LevelModel& level, int x, int y, BlockLayerType layer, int health = 0, int color = 0) {
    auto& cell = level.cells[x + 9 * y];
    cell.blockLayer = layer;
    if (health > 0) cell.SetHealth(health);
    if (color > 0) cell.SetColor(color);
}

void Cover(LevelModel& level, int x, int y, CoverLayerType cover, int health = 0) {
    auto& cell = level.cells[x + 9 * y];
    cell.coverLayer = cover;
    if (health > 0) cell.SetHealth(health);
}

// A board with one piece at (4,0) and a group far from it, so that the level is playable.
LevelModel OnePiece(BlockLayerType layer, int color = 0) {
    LevelModel level = DrawLevel({"", "", "", "", "", "", "", "", "11"});
    Put(level, 4, 0, layer, 0, color);
    return level;
}

struct KindRow {
    BlockLayerType layer;
    int color;       // the cell's "Color" option
    int colorIndex;  // the piece's colour (only the coloured kinds take the cell's)
    Vector2Int size;
    bool fixed;
    HitType hit;
    ClearType clear;
    const char* limit;
    int health;
    MissionType goal;
    int score;
};

// The per-move limit rule, found by hitting copies of the piece: two match hits, two item hits, and a
// match hit followed by an item hit.
std::string LimitOf(const BlockObstacleImpl& piece, Board& board) {
    auto damage = [&](bool firstItem, bool secondItem) {
        auto copy = piece.Clone();
        copy->context = &board;
        copy->health = 9;
        const int match = piece.ColorIndex > 0 ? piece.ColorIndex : 1;
        copy->Hit(0, firstItem, firstItem ? -1 : match, false, false);
        copy->Hit(0, secondItem, secondItem ? -1 : match, false, false);
        return 9 - copy->health;
    };
    const int matches = damage(false, false), items = damage(true, true), mixed = damage(false, true);
    if (matches == 0) return items == 2 ? "unlimited, items only" : "strict, items only";
    if (matches == 2) return "unlimited";
    return mixed == 2 ? "item reset" : "strict";
}

class PlainObstacleTest : public BoardTest {};

TEST_F(PlainObstacleTest, EachKindHasTheSettingsOfTheCatalogue) {
    using B = BlockLayerType;
    using H = HitType;
    using C = ClearType;
    using M = MissionType;
    const KindRow rows[] = {
        {B::Box, 0, 0, {1, 1}, true, H::Around, C::Hit, "strict", 1, M::Box, 500},
        {B::BoxColored, 3, 3, {1, 1}, true, H::Around, C::Hit, "strict", 1, M::ColorBox, 500},
        {B::Balloon, 3, 0, {1, 1}, false, H::Around, C::Hit, "unlimited", 1, M::Balloon, 500},
        {B::BalloonColored, 3, 3, {1, 1}, false, H::Around, C::Hit, "unlimited", 1, M::ColorBalloon, 500},
        {B::Bush, 0, 0, {1, 1}, true, H::Around, C::Hit, "item reset", 2, M::Bush, 500},
        {B::ChickEgg, 0, 0, {1, 1}, false, H::Around, C::Hit, "item reset", 3, M::Chick, 500},
        {B::GiftBox, 0, 0, {1, 1}, false, H::Around, C::Hit, "item reset", 3, M::None, 0},
        {B::BoxMetal, 0, 0, {1, 1}, true, H::ItemOnly, C::Hit, "strict, items only", 2, M::MetalBox, 500},
        {B::PopCorn, 0, 0, {1, 1}, false, H::Around, C::Hit, "item reset", 2, M::PopCorn, 500},
        {B::Seal, 0, 0, {1, 1}, false, H::Around, C::Hit, "item reset", 4, M::Seal, 500},
        {B::Tree, 0, 0, {1, 1}, false, H::ItemOnly, C::Hit, "unlimited, items only", 1, M::Tree, 500},
        {B::Sponge, 0, 0, {1, 1}, false, H::Around, C::Hit, "unlimited", 1, M::Sponge, 500},
        {B::Brocoli, 0, 0, {1, 1}, true, H::Around, C::Hit, "item reset", 2, M::Brocoli, 500},
        {B::Clover, 0, 0, {1, 1}, false, H::Around, C::Hit, "unlimited", 1, M::Clover, 500},
        {B::CornCan, 0, 0, {1, 1}, false, H::ItemOnly, C::Hit, "unlimited, items only", 2, M::CornCan, 500},
    };
    for (const KindRow& row : rows) {
        SCOPED_TRACE(std::string(NameOf(row.layer)));
        Timeline::ResetMain();
        ASSERT_TRUE(Start(OnePiece(row.layer, row.color)));
        const BlockObstacleImpl* piece = At(4, 0).BlockObstacle;
        ASSERT_TRUE(piece);
        EXPECT_EQ(piece->objectType, row.layer);
        EXPECT_EQ(piece->ColorIndex, row.colorIndex);
        EXPECT_EQ(piece->Size(), row.size);
        EXPECT_EQ(piece->IsFixed(), row.fixed);
        EXPECT_EQ(piece->ItemHitType(), row.hit);
        EXPECT_EQ(piece->ItemClearType(), row.clear);
        EXPECT_EQ(LimitOf(*piece, *board), row.limit);
        EXPECT_EQ(piece->health, row.health);
        EXPECT_EQ(piece->Mission(), row.goal);
        EXPECT_EQ(piece->Score(), row.score);
        board.reset();
    }
}

TEST_F(PlainObstacleTest, AColouredBoxTakesOnlyMatchesOfItsColourButAnyRocket) {
    // The box of colour 2 at (2,0) beside a group of 1s keeps its point.
    LevelModel level =
        DrawLevel({"", "", "", "", "", "", "", "11", "11_"}, {}, 20, Goals({{MissionType::ColorBox, 1}}));
    Put(level, 2, 0, BlockLayerType::BoxColored, 0, 2);
    ASSERT_TRUE(Start(level));
    Tap(0, 0);
    ASSERT_TRUE(At(2, 0).BlockObstacle);
    EXPECT_EQ(At(2, 0).BlockObstacle->health, 1);
    EXPECT_EQ(Goal(MissionType::ColorBox), 1);
    board.reset();

    // A group of 2s beside it, or a rocket through it, clears it.
    Timeline::ResetMain();
    level = DrawLevel({"", "", "", "", "", "", "", "22", "22_"}, {}, 20, Goals({{MissionType::ColorBox, 1}}));
    Put(level, 2, 0, BlockLayerType::BoxColored, 0, 2);
    ASSERT_TRUE(Start(level));
    Tap(0, 0);
    EXPECT_EQ(At(2, 0).BlockObstacle, nullptr);
    EXPECT_EQ(Goal(MissionType::ColorBox), 0);
    EXPECT_EQ(recorder.Find("effect", "EFFECT_BOX_COLORED_HIT").at(0).value, 2);
    board.reset();

    Timeline::ResetMain();
    level = DrawLevel({"", "", "", "", "", "", "", "", "h__11"}, {}, 20, Goals({{MissionType::ColorBox, 1}}));
    Put(level, 2, 0, BlockLayerType::BoxColored, 0, 4);
    ASSERT_TRUE(Start(level));
    Tap(0, 0);
    EXPECT_EQ(Goal(MissionType::ColorBox), 0);
}

TEST_F(PlainObstacleTest, AThreeLayerBoxBesideAGroupOfFiveLosesOneLayer) {
    // Five 1s round the box at (1,1): four of them touch it.
    Start(DrawLevel({"", "", "", "", "", "", "1", "1z1", "111"}));
    Tap(0, 0);
    ASSERT_TRUE(At(1, 1).BlockObstacle);
    EXPECT_EQ(At(1, 1).BlockObstacle->health, 2);
    EXPECT_EQ(recorder.Count("effect", "EFFECT_BOX_23_HIT"), 1);
}

TEST_F(PlainObstacleTest, SomeKindsFallWithTheBlocksAndOthersStay) {
    using B = BlockLayerType;
    struct Case {
        B layer;
        bool falls;
    };
    const Case cases[] = {
        {B::Balloon, true}, {B::ChickEgg, true},  {B::GiftBox, true},     {B::PopCorn, true}, {B::Seal, true},
        {B::Tree, true},    {B::Clover, true},    {B::Sponge, true},      {B::CornCan, true}, {B::Box, false},
        {B::Bush, false},   {B::BoxMetal, false}, {B::BoxColored, false}, {B::Brocoli, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(NameOf(c.layer)));
        Timeline::ResetMain();
        // Each piece stands over an empty cell; the group at the right keeps the level playable.
        LevelModel level = DrawLevel({"", "", "", "", "", "", "", "________1", "________1"});
        Put(level, 0, 1, c.layer, 0, c.layer == B::BoxColored ? 1 : 0);
        ASSERT_TRUE(Start(level));
        EXPECT_EQ(At(0, 0).BlockObstacle != nullptr, c.falls);
        EXPECT_EQ(At(0, 1).BlockObstacle != nullptr, !c.falls);
        board.reset();
    }
}

TEST_F(PlainObstacleTest, ABrocoliFallsOnceItsCrateIsBroken) {
    // The broccoli at (1,1) over an empty cell: the group of 1s beside it breaks the crate.
    LevelModel level = DrawLevel({"", "", "", "", "", "", "", "1_", "1__"});
    Put(level, 1, 1, BlockLayerType::Brocoli);
    ASSERT_TRUE(Start(level));
    ASSERT_TRUE(At(1, 1).BlockObstacle);
    Tap(0, 0);
    EXPECT_EQ(At(1, 1).BlockObstacle, nullptr);
    ASSERT_TRUE(At(1, 0).BlockObstacle);
    EXPECT_EQ(At(1, 0).BlockObstacle->health, 1);
    EXPECT_EQ(recorder.Find("effect", "EFFECT_BROCOLI_HIT").at(0).value, 1);
}

TEST_F(PlainObstacleTest, TreesAndCornCansIgnoreMatchesButNotBombs) {
    for (BlockLayerType layer : {BlockLayerType::Tree, BlockLayerType::CornCan}) {
        SCOPED_TRACE(std::string(NameOf(layer)));
        Timeline::ResetMain();
        LevelModel level = DrawLevel({"", "", "", "", "", "", "", "1", "1_b"});
        Put(level, 1, 0, layer);
        ASSERT_TRUE(Start(level));
        BlockObstacleImpl* piece = At(1, 0).BlockObstacle;
        const int health = piece->health;
        Tap(0, 0);
        EXPECT_EQ(piece->health, health);
        Tap(2, 0);
        EXPECT_EQ(piece->health, health - 1);
        board.reset();
    }
}

TEST_F(PlainObstacleTest, ALargeDollCellHoldsNothing) {
    LevelModel level = OnePiece(BlockLayerType::BunnyDollL);
    ASSERT_TRUE(Start(level));
    EXPECT_TRUE(At(4, 0).IsEmpty());
}

TEST_F(PlainObstacleTest, AColouredBalloonBurstsOnlyForItsColour) {
    LevelModel level =
        DrawLevel({"", "", "", "", "", "", "", "22", "11_"}, {}, 20, Goals({{MissionType::ColorBalloon, 1}}));
    Put(level, 2, 0, BlockLayerType::BalloonColored, 0, 2);
    Put(level, 2, 1, BlockLayerType::Block, 0, 3);
    ASSERT_TRUE(Start(level));
    Tap(0, 0);  // the 1s
    ASSERT_TRUE(At(2, 0).BlockObstacle);
    Tap(0, 0);  // the 2s, fallen into the bottom row
    EXPECT_EQ(Goal(MissionType::ColorBalloon), 0);
    EXPECT_EQ(recorder.Find("effect", "EFFECT_BALLOON_COLORED_HIT").at(0).value, 2);
}

TEST_F(PlainObstacleTest, ColumnsGenerateTheKindsTheyName) {
    using G = GeneratableBlockType;
    struct Case {
        G key;
        BlockLayerType layer;
        int color;
    };
    const Case cases[] = {
        {G::Balloon, BlockLayerType::Balloon, 0},   {G::BalloonC5, BlockLayerType::BalloonColored, 5},
        {G::ChickEgg, BlockLayerType::ChickEgg, 0}, {G::GiftBox, BlockLayerType::GiftBox, 0},
        {G::PopCorn, BlockLayerType::PopCorn, 0},   {G::Seal, BlockLayerType::Seal, 0},
        {G::Tree, BlockLayerType::Tree, 0},         {G::Sponge, BlockLayerType::Sponge, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(NameOf(c.key)));
        Timeline::ResetMain();
        // Column 4 is empty and generates only that kind.
        LevelModel level = DrawLevel({"", "", "", "", "", "", "", "", "11"});
        level.blockRatio[4] = {};
        level.blockRatio[4].Put(c.key, 100);
        ASSERT_TRUE(Start(level));
        for (int y = 0; y < 9; ++y) {
            const BlockObstacleImpl* piece = At(4, y).BlockObstacle;
            ASSERT_TRUE(piece) << y;
            EXPECT_EQ(piece->objectType, c.layer);
            EXPECT_EQ(piece->ColorIndex, c.color);
        }
        board.reset();
    }
}

TEST_F(PlainObstacleTest, AnOpenedGiftBoxLeavesAPowerItem) {
    // Matched open on its last point: the item is on the cell at once.
    LevelModel level = DrawLevel({"", "", "", "", "", "", "", "1", "1__"});
    Put(level, 1, 0, BlockLayerType::GiftBox);
    ASSERT_TRUE(Start(level));
    At(1, 0).BlockObstacle->health = 1;
    Tap(0, 0);
    EXPECT_EQ(At(1, 0).BlockObstacle, nullptr);
    EXPECT_TRUE(ItemAt(1, 0) == ItemType::RocketH || ItemAt(1, 0) == ItemType::RocketV ||
                ItemAt(1, 0) == ItemType::Bomb);
    board.reset();

    // Opened by a rocket's last hit: the item comes when the hit shows.
    Timeline::ResetMain();
    recorder.Clear();
    level = DrawLevel({"", "", "", "", "", "", "", "", "h__11"});
    Put(level, 2, 0, BlockLayerType::GiftBox);
    ASSERT_TRUE(Start(level));
    At(2, 0).BlockObstacle->health = 1;
    Tap(0, 0);
    EXPECT_TRUE(At(2, 0).Block && At(2, 0).Block->IsItem());
    EXPECT_EQ(recorder.Count("sound", "GIFT_BOX"), 1) << recorder.Dump();
}

TEST_F(PlainObstacleTest, AMetalJailIsHitOnlyByMatchesOfTheColourInside) {
    // The jailed 1 at (1,0): a group of 2s beside it leaves the jail.
    LevelModel level =
        DrawLevel({"", "", "", "", "", "", "", "22", "21"}, {}, 20, Goals({{MissionType::MetalJail, 1}}));
    Cover(level, 1, 0, CoverLayerType::MetalJail, 2);
    ASSERT_TRUE(Start(level));
    ASSERT_TRUE(At(1, 0).IsLocked());
    EXPECT_EQ(At(1, 0).CoverObstacle->health, 2);
    Tap(0, 0);
    EXPECT_EQ(At(1, 0).CoverObstacle->health, 2);
    board.reset();

    // A group of 1s touching it twice takes both layers in one move.
    Timeline::ResetMain();
    level = DrawLevel({"", "", "", "", "", "", "", "11", "11"}, {}, 20, Goals({{MissionType::MetalJail, 1}}));
    Cover(level, 1, 0, CoverLayerType::MetalJail, 2);
    ASSERT_TRUE(Start(level));
    Tap(0, 0);
    EXPECT_FALSE(At(1, 0).IsLocked());
    EXPECT_EQ(ColorAt(1, 0), 1);  // freed, not matched
    EXPECT_EQ(Goal(MissionType::MetalJail), 0);
    EXPECT_EQ(recorder.Count("sound", "METAL_JAIL_1"), 1);
    EXPECT_EQ(recorder.Count("sound", "METAL_JAIL_2"), 1);
    EXPECT_EQ(recorder.Count("sprite", "obstacleMetalJail"), 1);
}

TEST_F(PlainObstacleTest, AVineIsHitOverABlockAndEvenWhenCut) {
    // A vine over an empty cell (2,0) is not hit by the match beside it; the one over a block is.
    LevelModel level =
        DrawLevel({"", "", "", "", "", "", "", "113", "11_"}, {}, 20, Goals({{MissionType::Vine, 2}}));
    Cover(level, 2, 0, CoverLayerType::Vine);
    Cover(level, 2, 1, CoverLayerType::Vine, 2);
    ASSERT_TRUE(Start(level));
    Tap(0, 0);
    EXPECT_TRUE(At(2, 0).HasCoverObstacle());
    EXPECT_EQ(At(2, 1).CoverObstacle->health, 1);
    // The hit keeps the vines from growing at the end of this move.
    EXPECT_TRUE(board->MoveEndHeld(MoveEndStep::SpreadCover));
    EXPECT_EQ(recorder.Count("sprite", "obstacleVine"), 1);

    // A cut vine stays on its cell; a hit on it changes nothing but is still seen.
    CoverObstacleImpl* vine = At(2, 1).CoverObstacle;
    vine->Hit(0, true, -1);
    Timeline::Main().RunUntilIdle();
    EXPECT_FALSE(At(2, 1).HasCoverObstacle());
    EXPECT_EQ(Goal(MissionType::Vine), 1);
    vine->Hit(0, true, -1);
    EXPECT_TRUE(board->MoveEndHeld(MoveEndStep::SpreadCover));
    EXPECT_EQ(vine->health, 0);
    EXPECT_EQ(Goal(MissionType::Vine), 1);
}

TEST_F(PlainObstacleTest, ASqueezedSpongeLeavesBubblesAndAVineNotHitGrowsOverABlock) {
    // The sponge at (4,0) goes with the match beside it and covers its cell and the cells around it
    // that take a bubble, each raising the bubble goal.
    LevelModel level = DrawLevel({"", "", "", "", "", "", "", "22_33", "11_44"}, {}, 20,
                                 Goals({{MissionType::Sponge, 1}, {MissionType::Bubble, 1}}));
    Put(level, 2, 0, BlockLayerType::Sponge);
    ASSERT_TRUE(Start(level));
    ASSERT_TRUE(Tap(0, 0));
    EXPECT_EQ(Goal(MissionType::Sponge), 0);
    int bubbles = 0;
    for (auto& cell : board->cells) bubbles += cell.HasCoverObstacle() && cell.CoverPopsWithBlock();
    EXPECT_GT(bubbles, 0);
    EXPECT_EQ(Goal(MissionType::Bubble), 1 + bubbles);

    // A vine over (0,0) grows over a plain block beside it after a move that does not touch it.
    board.reset();
    Timeline::ResetMain();
    LevelModel vines =
        DrawLevel({"", "", "", "", "", "", "", "3_55", "2_44"}, {}, 20, Goals({{MissionType::Vine, 1}}));
    Cover(vines, 0, 0, CoverLayerType::Vine);
    ASSERT_TRUE(Start(vines));
    ASSERT_TRUE(Tap(2, 0));
    EXPECT_TRUE(At(0, 1).IsLocked()) << "the vine grew over the block above it";
    EXPECT_EQ(Goal(MissionType::Vine), 2);
}

}  // namespace
}  // namespace pomerel::test

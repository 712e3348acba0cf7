// The whole catalogue of block obstacles in one table: what each kind says of itself once the board
// has placed it from a level cell (size, fixed or falling, hit type, clear type, starting health, goal
// and points), against the game's table of kinds.
#include "BoardFixture.h"

namespace pomerel::test {
namespace {

using B = BlockLayerType;
using H = HitType;
using C = ClearType;
using M = MissionType;

struct Row {
    B type;
    Vector2Int size;
    bool fixed;
    H hit;
    C clear;
    int health;  // -1: a kind that never dies keeps no count to check
    M goal;
    int score;
    int color = 0;        // the level cell's "Color"
    int levelHealth = 0;  // the level cell's "Health"
};

const Row kCatalogue[] = {
    {B::Box, {1, 1}, true, H::Around, C::Hit, 1, M::Box, 500},
    {B::BoxColored, {1, 1}, true, H::Around, C::Hit, 1, M::ColorBox, 500, 2},
    {B::Balloon, {1, 1}, false, H::Around, C::Hit, 1, M::Balloon, 500},
    {B::BalloonColored, {1, 1}, false, H::Around, C::Hit, 1, M::ColorBalloon, 500, 3},
    {B::Bush, {1, 1}, true, H::Around, C::Hit, 2, M::Bush, 500},
    {B::CarrotFarm, {2, 2}, true, H::Around, C::Hit, 9, M::Carrot, 250},
    {B::ChickEgg, {1, 1}, false, H::Around, C::Hit, 3, M::Chick, 500},
    {B::GiftBox, {1, 1}, false, H::Around, C::Hit, 3, M::None, 0},
    {B::BoxMetal, {1, 1}, true, H::ItemOnly, C::Hit, 2, M::MetalBox, 500},
    {B::PopCorn, {1, 1}, false, H::Around, C::Hit, 2, M::PopCorn, 500},
    {B::EggRabbit, {1, 1}, true, H::Around, C::None, -1, M::Egg, 500},
    {B::Paint, {1, 1}, false, H::Around, C::Hit, 2, M::Paint, 500},
    {B::Seal, {1, 1}, false, H::Around, C::Hit, 4, M::Seal, 500},
    {B::Tree, {1, 1}, false, H::ItemOnly, C::Hit, 1, M::Tree, 500},
    {B::CarrotBox, {1, 1}, false, H::Around, C::OpenHit, 1, M::GoldCarrot, 500},
    {B::Cuckoo, {1, 1}, true, H::Around, C::OpenHit, 1, M::Cuckoo, 500},
    {B::BunnyDollS, {1, 1}, false, H::None, C::FallDown, -1, M::Doll, 2500},
    {B::Mole, {1, 1}, false, H::Around, C::OpenHit, 1, M::Mole, 500},
    {B::TreeL, {2, 2}, true, H::ItemOnly, C::Hit, 3, M::Tree, 5000},
    {B::ToyBox, {2, 2}, true, H::Around, C::Hit, 5, M::ToyBox, 1000, 0, 5},
    {B::ColorChanger, {1, 1}, false, H::Around, C::Hit, 1, M::ColorChanger, 500},
    {B::Tractor, {2, 1}, true, H::None, C::ColorCollect, -1, M::None, 0, 2, 6},
    {B::RabbitJump, {1, 1}, false, H::None, C::FallDown, -1, M::RabbitJump, 2500},
    {B::Sponge, {1, 1}, false, H::Around, C::Hit, 1, M::Sponge, 500},
    {B::Crab, {1, 1}, true, H::Around, C::None, -1, M::Bubble, 0},
    {B::BalloonNest, {1, 1}, false, H::Around, C::None, -1, M::Balloon, 0},
    {B::Mud, {1, 1}, true, H::Around, C::Hit, 1, M::Mud, 500},
    {B::Hen, {2, 2}, true, H::Around, C::None, -1, M::Chick, 0},
    {B::Brocoli, {1, 1}, true, H::Around, C::Hit, 2, M::Brocoli, 500},
    {B::Clover, {1, 1}, false, H::Around, C::Hit, 1, M::Clover, 500},
    {B::Pistachio, {1, 1}, false, H::ItemOnly, C::Hit, 2, M::Pistachio, 500},
    {B::GoldStone, {1, 1}, true, H::Around, C::Hit, 2, M::GoldStone, 500},
    {B::GrapeBox, {1, 1}, true, H::Around, C::Hit, 4, M::GrapeBox, 1000},
    {B::MudBottle, {1, 1}, false, H::Around, C::Hit, 2, M::Mud, 0},
    {B::CornCan, {1, 1}, false, H::ItemOnly, C::Hit, 2, M::CornCan, 500},
    {B::BlockBasket, {2, 2}, true, H::Around, C::Hit, 6, M::BlockBasket, 2500, 2, 6},
};

TEST_F(BoardTest, EveryKindOfTheCatalogueIsWhatTheTableSays) {
    // Every kind the board builds has its row: a kind added to the factory must be added here too.
    int rows = 0;
    for (const Row& row : kCatalogue) {
        SCOPED_TRACE(std::string(NameOf(row.type)));
        ++rows;
        LevelModel level = DrawLevel({"123123123", "231231231", "312312312", "123123123", "231231231",
                                      "312312312", "123123123", "231231231", "312312312"});
        for (int dx = 0; dx < row.size.x; ++dx) {
            for (int dy = 0; dy < row.size.y; ++dy) {
                auto& cell = level.cells[(3 + dx) + 9 * (3 + dy)];
                cell.blockLayer = row.type;
                cell.SetColor(row.color);
                cell.SetHealth(row.levelHealth);
                cell.SetGroup(1);
            }
        }
        board.reset();
        ASSERT_TRUE(Start(level, false));
        const BlockObstacleImpl* piece = At(3, 3).BlockObstacle;
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->objectType, row.type);
        EXPECT_EQ(piece->Size(), row.size);
        EXPECT_EQ(piece->IsFixed(), row.fixed);
        EXPECT_EQ(piece->ItemHitType(), row.hit);
        EXPECT_EQ(piece->ItemClearType(), row.clear);
        if (row.health >= 0) {
            EXPECT_EQ(piece->health, row.health);
        }
        EXPECT_EQ(piece->Mission(), row.goal);
        EXPECT_EQ(piece->Score(), row.score);
        // Every cell of a larger piece refers to the one piece.
        EXPECT_EQ(At(3 + row.size.x - 1, 3 + row.size.y - 1).BlockObstacle, piece);
    }
    int kinds = 0;
    for (int v = 5; v <= 41; ++v) {
        const auto type = static_cast<B>(v);
        if (ObstacleFactory::IsObstacleLayer(type) && ObstacleFactory::HasBlockObstacle(type)) ++kinds;
    }
    EXPECT_EQ(rows, kinds);
    // A cell of the large doll makes no piece of its own.
    EXPECT_TRUE(ObstacleFactory::LeavesCellEmpty(B::BunnyDollL));
}

}  // namespace
}  // namespace pomerel::test

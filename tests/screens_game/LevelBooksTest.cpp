// The level screen's books: what a board's attempt changes in the player's data.
#include "../board/BoardFixture.h"
#include "data/GameData.h"
#include "screens/game/LevelBooks.h"

namespace pomerel::test {
namespace {

// One LevelBooks object follows the boards of a test in turn: the constructor sets onBuilt, so
// Start attaches each new board before the first tap. The tests then read GameData, the player
// data shared by the whole program, so each first sets the values it depends on.
class LevelBooksTest : public BoardTest {
protected:
    LevelBooksTest() {
        onBuilt = [this](Board& b) { books.Attach(b); };
    }
    LevelBooks books;
};

// The board has one move and a goal of two 1s, so tapping the pair at (0, 0) wins at once. The
// replay expects no earned stars, because stars already stored for level 1 do not count twice.
TEST_F(LevelBooksTest, AWinRaisesTheReachedLevelOnlyFromTheFrontier) {
    auto& data = GameData::Instance();
    data.SetLevel(1);
    Start(DrawLevel({"", "", "", "", "", "", "", "", "11__44"}, {}, 1, Goals({{MissionType::Block_1, 2}})));
    Tap(0, 0);
    EXPECT_EQ(data.Level(), 2);
    EXPECT_EQ(data.GetStageScore(1), Score());
    EXPECT_EQ(books.EarnStarCount(), data.GetStageStar(1));
    EXPECT_TRUE(books.LastResult().Won());

    // Level 1 again, now below the frontier: the reached level stays.
    board.reset();
    Start(DrawLevel({"", "", "", "", "", "", "", "", "11__44"}, {}, 1, Goals({{MissionType::Block_1, 2}})));
    Tap(0, 0);
    EXPECT_EQ(data.Level(), 2);
    EXPECT_EQ(books.EarnStarCount(), 0);
}

TEST_F(LevelBooksTest, BoostersAndActionItemsAreTakenFromTheStockWhenTheBoardUsesThem) {
    auto& data = GameData::Instance();
    data.SetItemCount(UserItemType::BoostRocket, 3);
    data.SetItemCount(UserItemType::BoostBomb, 2);
    data.SetItemCount(UserItemType::Shuffle, 4);
    Start(DrawLevel({"", "", "", "", "", "", "", "2323", "1123____."}), true,
          {UserItemType::BoostRocket, UserItemType::BoostBomb});
    EXPECT_EQ(data.ItemCount(UserItemType::BoostRocket), 2);
    EXPECT_EQ(data.ItemCount(UserItemType::BoostBomb), 1);
    // Arming takes nothing from the stock. The item stays armed after the tap on the hole, so the
    // second tap uses it without arming it again.
    board->ActiveActionItem = UserItemType::Shuffle;
    Tap(8, 0);  // a hole: nothing is used
    EXPECT_EQ(data.ItemCount(UserItemType::Shuffle), 4);
    Tap(2, 0);
    EXPECT_EQ(data.ItemCount(UserItemType::Shuffle), 3);
}

TEST_F(LevelBooksTest, ALossStoresNothing) {
    auto& data = GameData::Instance();
    data.SetLevel(1);
    // The only move clears two of the five 1s asked for, which loses the level.
    Start(DrawLevel({"", "", "", "", "", "", "", "2323", "1123"}, {}, 1, Goals({{MissionType::Block_1, 5}})));
    Tap(0, 0);
    EXPECT_EQ(State(), GameState::Lose);
    EXPECT_EQ(books.LastResult().state, GameState::Lose);
    EXPECT_EQ(data.Level(), 1);
    EXPECT_EQ(data.GetStageScore(1), 0);
}

}  // namespace
}  // namespace pomerel::test

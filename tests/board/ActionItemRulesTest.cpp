// Where the action items' sweepers are shown: the vertical one at the tapped column on the screen's
// middle line, the horizontal one at the tapped row on the screen's middle column, the hammer on the
// tapped cell.  The board is centred on its playable cells, so on a board in one corner of the grid
// the screen's middle is the middle of the playable cells, not of the grid.
#include "BoardFixture.h"

namespace pomerel::test {
namespace {

TEST_F(BoardTest, SweepersRunThroughTheMiddleOfThePlayableCells) {
    struct Case {
        UserItemType tool;
        const char* effect;
        int x, y;  // the cell under the sweeper
    };
    const Case cases[] = {
        {UserItemType::Vertical, "GAME_ACTION_ITEM_VERTICAL", 0, 2},
        {UserItemType::Horizontal, "GAME_ACTION_ITEM_HORIZONTAL", 2, 0},
        {UserItemType::Hammer, "GAME_ACTION_ITEM_HAMMER", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.effect);
        recorder.Clear();
        // Five by five playable cells in the bottom-left corner.
        Start(DrawLevel({".........", ".........", ".........", ".........", "12121....", "21212....",
                         "12121....", "21212....", "12121...."}));
        board->ActiveActionItem = c.tool;
        ASSERT_TRUE(Tap(0, 0));
        const auto shown = recorder.Find("effect", c.effect);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].x, c.x);
        EXPECT_EQ(shown[0].y, c.y);
    }
}

}  // namespace
}  // namespace pomerel::test

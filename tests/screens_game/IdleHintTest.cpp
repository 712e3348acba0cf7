// The idle hint on the level screen, headless: the group the lookahead bot would play pulses after a
// while without a tap, stops at the next tap, changes nothing of the game, and never shows while the
// board is busy or a popup is open.
#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "GameSceneFixture.h"
#include "LevelPicture.h"
#include "board/Board.h"
#include "board/Item.h"
#include "bots/SimBot.h"
#include "screens/game/BoardView.h"
#include "screens/game/IdleHint.h"

namespace pomerel::test {
namespace {

class IdleHintTest : public GameSceneTest {
protected:
    GameScene& Play() {
        // Columns that refill with three colours, so every tap leaves a board with groups to hint.
        LevelModel level = DrawLevel({"123123123", "231231231", "312312312", "113123123", "231231231",
                                      "312312312", "123123123", "221231231", "112312312"},
                                     {}, 20, {}, /*generate=*/true);
        LevelManager::Instance().SetLevelData(level);
        LevelManager::Instance().CurrentLevel = 1;
        GameScene& scene = Open();
        EXPECT_TRUE(Begin());
        while (KelPopup::GetPopupCount() > 0) {  // the free boost's offer, when it is made
            if (!Tap("btnClose")) break;
            Frames(0.5);
        }
        Frames(0.5);
        return scene;
    }
    // Frames until the board is settled and calm, so the idle time counts from here.
    void Settle(GameScene& scene) {
        for (int i = 0; i < 600 && !scene.gameBoard->IsSettled(); ++i) Frame();
        ASSERT_TRUE(scene.gameBoard->IsSettled());
    }
    // The pieces drawn on the hinted cells.
    std::vector<Node*> PiecesOn(GameScene& scene, const std::vector<Vector2Int>& cells) {
        std::vector<Node*> out;
        for (const auto& child : scene.boardView->BlockLayer()->Children()) {
            for (const Vector2Int& at : cells) {
                if (child->name == "Piece" && child->position == Item::CellPosition(at.x, at.y))
                    out.push_back(child.get());
            }
        }
        return out;
    }
    // What a hint must leave alone: the colours of the cells, the moves, the score, the next draws.
    static std::string Snapshot(Board& board) {
        std::string text = std::to_string(board.MoveLeft()) + "/" + std::to_string(board.Score().Score) + "/";
        for (int y = 0; y < 9; ++y) {
            for (int x = 0; x < 9; ++x) {
                const Cell* cell = board.GetCell(x, y);
                text += cell && cell->Block ? std::to_string(cell->Block->ColorIndex) : ".";
            }
        }
        Attempt copy = board.Play();
        return text + "/" + std::to_string(copy.random.Next());
    }
};

TEST_F(IdleHintTest, TheBotsBestGroupPulsesAfterFiveIdleSecondsUntilTheNextTap) {
    GameScene& scene = Play();
    // A first move, so the wait is counted from the moment the board settles after it.
    ASSERT_TRUE(scene.boardView->TapCell(0, 0));
    Frame();
    Settle(scene);
    Board& board = *scene.gameBoard;
    const std::string before = Snapshot(board);

    // The group the lookahead bot picks on its own copy of the game.
    auto copy = sim::SimGame::ForkOf(board);
    ASSERT_NE(copy, nullptr);
    Random botRandom(1);
    const sim::SimTap best = sim::ChooseTap(*copy, sim::BotKind::Lookahead, copy->LegalTaps(), botRandom);
    std::set<std::pair<int, int>> expected;
    for (const Cell* cell : *board.FindGroup(*board.GetCell(best.x, best.y)))
        expected.insert({cell->IndexX, cell->IndexY});

    Frames(IdleHint::kDelay - 0.5);
    EXPECT_FALSE(scene.idleHint->Showing()) << "too early";
    Frames(1.0);
    ASSERT_TRUE(scene.idleHint->Showing());
    std::set<std::pair<int, int>> shown;
    for (const Vector2Int& at : scene.idleHint->Cells()) shown.insert({at.x, at.y});
    EXPECT_EQ(shown, expected);

    // The pieces of the group swell and shrink; no other piece moves.
    const std::vector<Node*> pulsing = PiecesOn(scene, scene.idleHint->Cells());
    ASSERT_EQ(pulsing.size(), expected.size());
    float largest = 1;
    for (int frame = 0; frame < 60; ++frame) {
        Frame();
        largest = std::max(largest, pulsing.front()->scale.x);
    }
    EXPECT_GT(largest, 1.05f);
    EXPECT_LE(largest, IdleHint::kPulseScale + 0.001f);
    EXPECT_EQ(Snapshot(board), before) << "the hint played on the real game";

    // Any tap on the board ends it at once, the pieces back to their size.
    const Vector2Int other = scene.idleHint->Cells().front();
    ASSERT_TRUE(scene.boardView->TapCell(other.x, other.y));
    EXPECT_FALSE(scene.idleHint->Showing());
    for (Node* piece : PiecesOn(scene, {other})) EXPECT_EQ(piece->scale.x, 1.0f);
}

TEST_F(IdleHintTest, NeverShowsWhileTheBoardIsBusyOrAPopupIsOpen) {
    GameScene& scene = Play();
    Settle(scene);
    // Taps one after another, each as soon as the board takes one: never calm for long.
    for (int move = 0; move < 4; ++move) {
        const Vector2Int at = {move % 3, 0};
        scene.boardView->TapCell(at.x, at.y);
        for (int frame = 0; frame < 150; ++frame) {
            Frame();
            EXPECT_TRUE(!scene.idleHint->Showing() || scene.gameBoard->IsSettled()) << "move " << move;
        }
    }
    EXPECT_FALSE(scene.idleHint->Showing());
    // Under the pause popup the wait does not count.
    Settle(scene);
    scene.OnClickPause();
    ASSERT_EQ(KelPopup::GetPopupCount(), 1);
    Frames(IdleHint::kDelay + 2);
    EXPECT_FALSE(scene.idleHint->Showing());
    // Closed, the wait starts again from nothing.
    ASSERT_TRUE(Tap("btnResume"));
    Frames(1.0);
    EXPECT_FALSE(scene.idleHint->Showing());
    Frames(IdleHint::kDelay);
    EXPECT_TRUE(scene.idleHint->Showing());
}

}  // namespace
}  // namespace pomerel::test

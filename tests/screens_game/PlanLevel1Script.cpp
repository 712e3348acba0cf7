/*
 * Plays a level through the game scene and writes each step down as a line of automation script,
 * so that replaying the text repeats the play. The test body gets past the popups, then picks a
 * cell and taps it, over and over; board taps go through TapAndSettle, which makes the tap, waits
 * and appends both to one shared stream. The pickers share the bounds of the rainbow's group and
 * refresh them first, because a tap can move the blocks. Cells and groups point into the live
 * board, so they are looked up again after a tap.
 */
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "GameSceneFixture.h"
#include "board/Cell.h"
#include "board/SolidBlock.h"
#include "goals/MissionManager.h"

// Finds the taps of tests/screens_game/level1_win.auto by playing level 1 headless with the game's
// seed: a rocket made from a group of five and fired alone, groups kept clear of the ready-placed
// rocket, bomb and rainbow, then the three together, then the biggest groups of the goals' colours
// until the win.  Each tap waits until the board takes taps again, plus 0.6 s.  Run it after a change
// to the board's rules or draws, from tests/screens_game/:
//   ../../build/tests/screens_game/screens_game_plan_level1
namespace pomerel::test {
namespace {

const char* kHeader =
    "# Level 1 played from the first tap to the win popup: its two tutorial pages read, a rocket made and\n"
    "# fired, the ready-placed rocket, bomb and rainbow fired together (the rainbow turns the yellow blocks\n"
    "# into bombs, which then go off one by one), show time, the win popup and on to level 2.  Run it with\n"
    "# the game started on level 1:\n"
    "#   pomerel --level-file resources/Levels/level_1.txt --automation tests/screens_game/level1_win.auto\n"
    "# Screenshots are written to the working folder.  Written by screens_game_plan_level1.\n";

class Planner : public GameSceneTest {
protected:
    std::ostringstream out;
    void Wait(double s) { out << "wait " << s << "\n"; }
    // Taps and lets the board settle; writes the tap and the wait it took.
    void TapAndSettle(int x, int y, double screenshotAfter = -1, const char* shot = nullptr) {
        Board* b = GameBoard();
        ASSERT_TRUE(b->IsTouchable);
        out << "tapcell " << x << " " << y << "\n";
        GameScene* scene = dynamic_cast<GameScene*>(SceneDirector::Instance().CurrentScene());
        ASSERT_TRUE(scene->boardView->TapCell(x, y));
        if (screenshotAfter > 0) {
            Frames(screenshotAfter);
            out << "wait " << screenshotAfter << "\nscreenshot " << shot << "\n";
        }
        // Counts only the time after the screenshot, whose own wait is already written. The board
        // is fetched anew each frame because it can be gone once the scene changes; a board that
        // never settles is given up after 30 s.
        double waited = 0;
        while (waited < 30) {
            Frame();
            waited += Timeline::kFrame;
            Board* bb = GameBoard();
            if (!bb) break;
            if (bb->GameState() != GameState::Playing) break;
            if (bb->IsTouchable && !bb->IsBusy()) break;
        }
        // Rounded up to a tenth so the replay never taps earlier than this run did: 1.23 s waited
        // gives 1.83, written as 1.9.
        Wait(std::ceil((waited + 0.6) * 10) / 10);
    }
    // The pre-placed rocket, bomb and rainbow of level 1, kept together for the combination: their
    // bounds, found afresh each time (they fall with the board).
    int minX = 9, maxX = -1, minY = 9, maxY = -1;
    void FindTrio(Board& b) {
        // The bounds start inverted. If no rainbow group is found they stay so, and then NearTrio
        // is false for every cell and SafeItem accepts any rocket or bomb.
        minX = minY = 9, maxX = maxY = -1;
        for (auto& g : b.cellGroups) {
            bool hasRainbow = false;
            for (Cell* c : g)
                if (c->Block && c->Block->itemType == ItemType::Rainbow) hasRainbow = true;
            if (!hasRainbow || g.size() < 2) continue;
            for (Cell* c : g) {
                minX = std::min(minX, c->IndexX), maxX = std::max(maxX, c->IndexX);
                minY = std::min(minY, c->IndexY), maxY = std::max(maxY, c->IndexY);
            }
        }
    }
    // There is no lower limit on y: clearing anything beneath the trio would drop it unevenly.
    // With the trio at x 3 to 5 and y 2, the cells at x 2 to 6 and y 0 to 3 are near.
    bool NearTrio(int x, int y) const { return x >= minX - 1 && x <= maxX + 1 && y <= maxY + 1; }
    // Tells whether an item can go off without reaching the trio, with a cell to spare: by row for
    // RocketH, by column for RocketV. A bomb needs more than two columns' distance or more than
    // two rows above; below never counts. The cell must hold a block.
    bool SafeItem(Cell& c) const {
        const ItemType t = c.Block->itemType;
        if (t == ItemType::RocketH) return c.IndexY < minY - 1 || c.IndexY > maxY + 1;
        if (t == ItemType::RocketV) return c.IndexX < minX - 1 || c.IndexX > maxX + 1;
        if (t == ItemType::Bomb) return c.IndexX < minX - 2 || c.IndexX > maxX + 2 || c.IndexY > maxY + 2;
        return false;
    }
    bool AdjacentToItem(Board& b, Cell& c) {
        for (Cell* n : b.GetAroundCells(c))
            if (n->Block && n->Block->IsItem()) return true;
        return false;
    }
    // Returns the first plain group of lo to hi blocks with no cell beside an item or near the
    // trio, or null. The pointer is into the board's own list, so read the cell from it before
    // tapping.
    CellGroup* FindGroup(Board& b, int lo, int hi) {
        FindTrio(b);
        for (auto& g : b.cellGroups) {
            if (g.empty() || !g[0]->Block || g[0]->Block->IsItem()) continue;
            const int n = static_cast<int>(g.size());
            if (n < lo || n > hi) continue;
            bool ok = true;
            for (Cell* c : g)
                if (AdjacentToItem(b, *c) || NearTrio(c->IndexX, c->IndexY)) ok = false;
            if (ok) return &g;
        }
        return nullptr;
    }
    // Both types may be the same, to look for one kind only. An item beside another is passed
    // over, since the two would combine instead of firing alone.
    Cell* LoneItem(Board& b, ItemType a, ItemType c2) {
        FindTrio(b);
        for (auto& cell : b.cells) {
            if (cell.Block && (cell.Block->itemType == a || cell.Block->itemType == c2) &&
                !AdjacentToItem(b, cell) && SafeItem(cell))
                return &cell;
        }
        return nullptr;
    }
    // With items true, the first unlocked item is tapped before any group is considered. With
    // false, items are left alone and so are the groups near the trio.
    void Greedy(bool items = true) {
        Board& b = *GameBoard();
        FindTrio(b);
        for (auto& cell : b.cells) {
            if (items && cell.Block && cell.Block->IsItem() && !cell.IsLocked())
                return TapAndSettle(cell.IndexX, cell.IndexY);
        }
        CellGroup* best = nullptr;
        int bestScore = -1;
        for (auto& g : b.cellGroups) {
            if (g.empty() || !g[0]->Block || g[0]->Block->IsItem()) continue;
            const int color = g[0]->Block->ColorIndex;
            const int left = b.GoalLeft(static_cast<MissionType>(color));
            // A colour still wanted by a goal counts tenfold: three such blocks score 30 and beat
            // twelve of a finished colour. This relies on a block's ColorIndex having the same
            // number as its MissionType.
            int score = static_cast<int>(g.size()) * (left > 0 ? 10 : 1);
            if (!items) {
                for (Cell* c : g)
                    if (NearTrio(c->IndexX, c->IndexY)) score = -1;
            }
            if (score > bestScore) bestScore = score, best = &g;
        }
        ASSERT_NE(best, nullptr);
        TapAndSettle((*best)[0]->IndexX, (*best)[0]->IndexY);
    }
};

TEST_F(Planner, Level1) {
    GameScreens::SetLevelFile(std::string(POMEREL_SOURCE_DIR) + "/resources/Levels/level_1.txt");
    Open();
    Frames(1.0);
    out << "expect StartPopup\nwait 1\n";
    ASSERT_TRUE(Tap("btnStart"));
    out << "tap btnStart\n";
    Frames(2.0);
    out << "wait 2\n";
    // Level 1's tutorial has two pages.
    for (int page = 0; page < 2; ++page) {
        ASSERT_EQ(KelPopup::Popups().back()->TypeName(), "TutorialPopup");
        ASSERT_TRUE(Tap("btnClose"));
        Frames(0.5);
        out << "expect TutorialPopup\ntap btnClose\nwait 0.5\n";
    }
    out << "screenshot START\n";
    // A rocket.
    for (int phase = 0; phase < 2; ++phase) {
        // Phase 0 looks for 5 or 6 blocks, which make a rocket, phase 1 for 7 or 8, which make a
        // bomb. While no group fits, a greedy move reshuffles the board, up to six times.
        const int lo = phase == 0 ? 5 : 7, hi = phase == 0 ? 6 : 8;
        for (int tries = 0; tries < 6; ++tries) {
            Board& b = *GameBoard();
            if (auto* g = FindGroup(b, lo, hi)) {
                Cell* tapped = (*g)[0];
                TapAndSettle(tapped->IndexX, tapped->IndexY);
                Board& b2 = *GameBoard();
                Cell* item = phase == 0 ? LoneItem(b2, ItemType::RocketH, ItemType::RocketV)
                                        : LoneItem(b2, ItemType::Bomb, ItemType::Bomb);
                if (item) TapAndSettle(item->IndexX, item->IndexY);
                break;
            }
            Greedy(false);
        }
    }
    // The combination.
    {
        Board& b = *GameBoard();
        Cell* rainbow = nullptr;
        for (auto& cell : b.cells)
            if (cell.Block && cell.Block->itemType == ItemType::Rainbow && AdjacentToItem(b, cell))
                rainbow = &cell;
        ASSERT_NE(rainbow, nullptr);
        TapAndSettle(rainbow->IndexX, rainbow->IndexY, 1.2, "MID");
    }
    // At most 30 taps, so a board that cannot be won ends in the failed check below instead of an
    // endless loop.
    int guard = 0;
    while (GameBoard() && GameBoard()->GameState() == GameState::Playing && guard++ < 30) Greedy();
    ASSERT_TRUE(GameBoard() && GameBoard()->GameState() == GameState::Win);
    double waited = 0;
    while (GameScene::WinCount() == 0 && waited < 60) Frame(), waited += Timeline::kFrame;
    out << "wait " << std::ceil((waited + 1.0) * 10) / 10
        << "\nexpect WinPopup\nscreenshot WIN\ntap btnContinue\nexpect StartPopup 15\nquit\n";
    // The screenshots go to the working folder of the run.
    std::string script = out.str();
    // The search is case-sensitive, so START and WIN do not match StartPopup or WinPopup. The
    // lower-case file names put in cannot be matched by a later round either.
    for (const char* shot : {"START", "MID", "WIN"}) {
        const std::string name = std::string("level1_") +
                                 (shot == std::string("START") ? "start"
                                  : shot == std::string("MID") ? "combination"
                                                               : "win") +
                                 ".png";
        script.replace(script.find(shot), std::string(shot).size(), name);
    }
    std::ofstream("level1_win.auto") << kHeader << script;
    std::printf("wrote level1_win.auto\n");
}

}  // namespace
}  // namespace pomerel::test

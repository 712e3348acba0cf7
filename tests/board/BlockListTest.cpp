// On a board without obstacles the falldown and the refill pass over a full board without looking at
// its cells, and look only at the columns a block has left: they take the board's list of blocks to
// hold exactly the blocks standing on its cells, each block knowing its cell.  Seeded plays with every
// way a block comes and goes (matches, items and their combinations, the action items, shuffles,
// boosters, show time, refills that leave gaps) check that list against a look at every cell after
// every step of the clock, and that nothing is left to fall whenever the board takes taps.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "board/Board.h"
#include "foundation/Log.h"
#include "level/LevelManager.h"

namespace pomerel::test {
namespace {

using GeneratableBlockType = LevelModel::GeneratableBlockType;

struct Case {
    const char* name;
    int colors;     // the colours every column draws
    int noBlock;    // the weight of "no block" in every column's refill (0: none)
    bool holes;     // a few holes in the board
    bool boosters;  // a rocket, a bomb and a rainbow placed at the start
};

LevelModel MakeLevel(const Case& c) {
    LevelModel level = LevelModel::NewLevel(1);
    level.move = 30;
    for (auto& ratio : level.blockRatio) {
        ratio = {};
        for (int k = 0; k < c.colors; ++k) ratio.Put(static_cast<GeneratableBlockType>(k), 100);
        if (c.noBlock > 0) ratio.Put(GeneratableBlockType::NoBlock, c.noBlock);
    }
    if (c.holes) {
        for (int i : {0, 8, 40, 72, 80}) level.cells[static_cast<size_t>(i)].isHole = true;
    }
    level.missions.SetValue(LevelModel::MissionType::Block_1, 400);
    LevelManager::ApplyScores(level);
    return level;
}

// Empty when no block stands above an empty playable cell of its column; else where one does.
std::string GapBelowABlock(Board& board) {
    for (int x = 0; x < 9; ++x) {
        bool gap = false;
        for (int y = 0; y < 9; ++y) {
            const Cell& cell = *board.GetCell(x, y);
            if (cell.IsHole) continue;
            if (!cell.Block) gap = true;
            if (cell.Block && gap)
                return "a gap below the block at " + std::to_string(x) + "," + std::to_string(y);
        }
    }
    return {};
}

// Empty when the board's list of blocks is exactly the blocks on its cells; else what differs.
std::string ListDiffers(Board& board) {
    size_t onCells = 0;
    for (const Cell& cell : board.cells) {
        if (!cell.IsHole && cell.Block) ++onCells;
    }
    if (onCells != board.blocks.size())
        return std::to_string(board.blocks.size()) + " listed, " + std::to_string(onCells) + " on cells";
    for (size_t i = 0; i < board.blocks.size(); ++i) {
        const SolidBlock* block = board.blocks[i];
        const Cell* cell = board.GetCell(block->IndexX, block->IndexY);
        if (!cell || cell->Block != block) return "block " + std::to_string(i) + " is not on its cell";
        if (block->listIndex != static_cast<int>(i))
            return "block " + std::to_string(i) + " has another place";
    }
    return {};
}

// Taps a random group, or now and then an action item on a random cell, until the attempt ends.
void PlayAndCheck(const Case& c, uint64_t seed) {
    Timeline::ResetMain();
    Attempt attempt(seed);
    if (c.boosters)
        attempt.SelectedBoostItems = {UserItemType::BoostRocket, UserItemType::BoostBomb,
                                      UserItemType::BoostRainbow};
    Board board(MakeLevel(c), std::move(attempt));
    ASSERT_TRUE(board.StartGame());
    Timeline& timeline = Timeline::Main();
    std::mt19937_64 choose(seed);
    const UserItemType tools[] = {UserItemType::Hammer, UserItemType::Horizontal, UserItemType::Vertical,
                                  UserItemType::Shuffle};
    int steps = 0;
    while (steps < 20000) {
        const std::string differs = ListDiffers(board);
        ASSERT_EQ(differs, "") << c.name << ", seed " << seed << ", step " << steps;
        // Once the board takes taps again everything has fallen.
        if (board.IsSettled()) {
            ASSERT_EQ(GapBelowABlock(board), "") << c.name << ", seed " << seed << ", step " << steps;
        }
        if (board.GameState() == GameState::Playing && board.IsSettled() && !board.cellGroups.empty()) {
            bool tapped = false;
            if (choose() % 6 == 0) {
                board.ActiveActionItem = tools[choose() % 4];
                tapped = board.Touch(board.cells[choose() % 81]).Accepted();
                // A refused tool stays armed: it is put away, and a group is tapped instead.
                if (!tapped) board.ActiveActionItem = UserItemType::None;
            }
            if (!tapped) {
                const auto& group = board.cellGroups[choose() % board.cellGroups.size()];
                board.Touch(*group.front());
            }
        }
        if (timeline.Idle()) break;
        timeline.AdvanceTo(timeline.NextTime());
        ++steps;
    }
    // Played to the end, or to a board that no shuffle can help (the level screen ends those).
    EXPECT_TRUE(board.GameState() != GameState::Playing || !board.IsTouchable) << c.name << ", seed " << seed;
}

TEST(BlockListTest, HoldsExactlyTheBlocksOnTheCellsAfterEveryStep) {
    LogCapture quiet;
    const Case cases[] = {
        {"four colours", 4, 0, false, false},
        {"two colours, items and combinations", 2, 0, false, false},
        {"three colours, holes, boosters", 3, 0, true, true},
        {"refills that leave gaps", 3, 60, true, false},
    };
    for (const Case& c : cases) {
        for (uint64_t seed = 1; seed <= 4; ++seed) {
            PlayAndCheck(c, seed);
            if (testing::Test::HasFatalFailure()) return;
        }
    }
}

}  // namespace
}  // namespace pomerel::test

// The board's groups, found as sets of cells, are exactly the groups of the rule, cell by cell: in
// the same order, with the same members, breaking in the same order.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "board/Board.h"
#include "board/Grouping.h"
#include "foundation/Log.h"
#include "level/LevelManager.h"
#include "level/LevelText.h"

namespace pomerel::test {
namespace {

using Groups = std::vector<std::vector<int>>;

// The groups by the rule itself: from each cell not yet in a group, in cell order, the cells of its
// key that touch it, gathered depth first: a cell's neighbours of the key not yet met (left, right,
// below, above) join together, then each is followed in turn.  An item is a group even alone and
// comes first; a plain block is one only with a neighbour of its colour.
Groups ByTheRule(const Grouping::Keys& keys) {
    std::vector<bool> taken(81, false);
    Groups groups;
    for (int origin = 0; origin < 81; ++origin) {
        const int key = keys[origin];
        if (taken[origin] || key == Grouping::kNoGroup) continue;
        std::vector<int> members;
        if (key == Grouping::kItemGroup) {
            taken[origin] = true;
            members.push_back(origin);
        }
        std::function<void(int)> follow = [&](int at) {
            std::vector<int> joined;
            const int x = at % 9, y = at / 9;
            for (int next : {x > 0 ? at - 1 : -1, x < 8 ? at + 1 : -1, y > 0 ? at - 9 : -1, y < 8 ? at + 9 : -1}) {
                if (next < 0 || taken[next] || keys[next] != key) continue;
                taken[next] = true;
                joined.push_back(next);
            }
            members.insert(members.end(), joined.begin(), joined.end());
            for (int next : joined) follow(next);
        };
        follow(origin);
        if (!members.empty()) groups.push_back(members);
    }
    return groups;
}

Groups Found(const Grouping& grouping) {
    Groups groups;
    for (int g = 0; g < grouping.Count(); ++g) {
        const Grouping::Group& group = grouping.At(g);
        std::vector<uint8_t> order(group.size);
        Grouping::Order(group, order.data());
        EXPECT_EQ(Grouping::FirstInOrder(group), order.front()) << "group " << g;
        EXPECT_EQ(group.first, group.cells.Lowest());
        auto& listed = groups.emplace_back(order.begin(), order.end());
        for (int cell : listed) EXPECT_TRUE(group.cells.Has(cell));
    }
    return groups;
}

Groups Listed(const Board& board) {
    Groups groups;
    for (const auto& group : board.cellGroups) {
        EXPECT_EQ(group.front(), group.Members().front());
        auto& listed = groups.emplace_back();
        for (const Cell* cell : group) listed.push_back(cell->IndexX + 9 * cell->IndexY);
    }
    return groups;
}

// A key as a board has them: mostly plain colours, some items, some cells that join nothing.
int DrawKey(std::mt19937& random, int colors, int itemsIn) {
    const int roll = static_cast<int>(random() % 20);
    if (roll == 0) return Grouping::kNoGroup;
    if (roll < itemsIn) return Grouping::kItemGroup;
    return 1 + roll % colors;
}

TEST(GroupingTest, FindsTheGroupsOfTheRuleOnRandomBoards) {
    std::mt19937 random(7);
    Grouping grouping;
    for (int round = 0; round < 3000; ++round) {
        // From boards of two colours and many items to boards of six colours and none.
        const int colors = 2 + round % 5, itemsIn = round % 7 == 0 ? 8 : round % 3;
        Grouping::Keys keys;
        for (auto& key : keys) key = DrawKey(random, colors, itemsIn);
        grouping.Find(keys);
        const Groups expected = ByTheRule(keys);
        ASSERT_EQ(Found(grouping), expected) << "round " << round;
        // A move is there when an item or a group of two or more is.
        bool move = false;
        for (const auto& group : expected) move = move || group.size() > 1 || keys[group.front()] == Grouping::kItemGroup;
        ASSERT_EQ(Grouping::HasMove(keys), move) << "round " << round;
    }
}

TEST(GroupingTest, TheEdgesOfTheBoardJoinNothingAcross) {
    // The rightmost cell of a row and the leftmost of the next are one apart in the set, and the top
    // row's cells are the last bits: a colour on both sides of an edge makes no group across it.
    Grouping::Keys keys;
    keys.fill(Grouping::kNoGroup);
    for (int y = 0; y < 9; ++y) {
        keys[8 + 9 * y] = 1;
        if (y < 8) keys[9 * (y + 1)] = 1;
    }
    Grouping grouping;
    grouping.Find(keys);
    EXPECT_EQ(Found(grouping), ByTheRule(keys));
    ASSERT_EQ(grouping.Count(), 2);  // the right column and the left column's eight
    EXPECT_EQ(grouping.At(0).size, 9);
    EXPECT_EQ(grouping.At(1).size, 8);
}

Grouping::Keys KeysOf(const Board& board) {
    Grouping::Keys keys;
    for (const Cell& cell : board.cells) {
        const int i = cell.IndexX + 9 * cell.IndexY;
        if (!cell.Block || cell.IsLocked()) {
            keys[i] = Grouping::kNoGroup;
        } else {
            keys[i] = cell.Block->IsItem() ? Grouping::kItemGroup : cell.Block->ColorIndex;
        }
    }
    return keys;
}

// Plays the level with the bot that taps the largest group and, after every move, checks the board's
// groups against the rule on the board as it stands, and a copy of the board against the board.
void PlayAndCompare(const LevelModel& level, uint64_t seed) {
    Timeline::ResetMain();
    Board board(level, Attempt(seed));
    if (!board.StartGame()) return;
    Timeline& timeline = Timeline::Main();
    int moves = 0;
    while (board.GameState() == GameState::Playing && moves < 60) {
        if (board.IsSettled() && !board.cellGroups.empty()) {
            const std::string where =
                "level " + std::to_string(level.id) + ", seed " + std::to_string(seed) + ", move " + std::to_string(moves);
            ASSERT_EQ(Listed(board), ByTheRule(KeysOf(board))) << where;
            auto copy = board.Fork();
            ASSERT_TRUE(copy);
            ASSERT_EQ(Listed(board), Listed(*copy)) << where;
            const CellGroup* best = &board.cellGroups.front();
            for (const auto& group : board.cellGroups) {
                if (group.size() > best->size()) best = &group;
            }
            if (board.Touch(*best->front()).Accepted()) ++moves;
        }
        if (timeline.Idle()) break;
        timeline.AdvanceTo(timeline.NextTime());
    }
}

TEST(GroupingTest, EveryMoveOfTheTestLevelsGroupsByTheRule) {
    LogCapture quiet;
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(POMEREL_SOURCE_DIR) + "/tests/levels"))
        files.push_back(entry.path().string());
    for (int number : {2, 5, 8})
        files.push_back(std::string(POMEREL_RESOURCES) + "/Levels/level_" + std::to_string(number) + ".txt");
    ASSERT_GT(files.size(), 10u);
    for (const auto& file : files) {
        std::ifstream in(file);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto level = LevelText::ReadLevel(text);
        ASSERT_TRUE(level) << file;
        LevelManager::ApplyScores(*level);
        for (uint64_t seed = 1; seed <= 3; ++seed) {
            PlayAndCompare(*level, seed);
            if (testing::Test::HasFatalFailure()) return;
        }
    }
}

}  // namespace
}  // namespace pomerel::test

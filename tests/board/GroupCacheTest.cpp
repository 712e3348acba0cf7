// The grouping that gathers again only what a move changed gives exactly the groups, in exactly the
// order and with exactly the member order, that a grouping of the whole board gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "board/Board.h"
#include "board/GroupCache.h"
#include "foundation/Log.h"
#include "level/LevelManager.h"
#include "level/LevelText.h"

namespace pomerel::test {
namespace {

using Groups = std::vector<std::vector<int>>;

Groups Listed(const GroupCache& cache) {
    Groups groups;
    for (int g = 0; g < cache.Count(); ++g) {
        auto members = cache.Members(g);
        groups.emplace_back(members.begin(), members.end());
    }
    return groups;
}

Groups Listed(const Board& board) {
    Groups groups;
    for (const auto& group : board.cellGroups) {
        auto& listed = groups.emplace_back();
        for (const Cell* cell : group) listed.push_back(cell->IndexX + 9 * cell->IndexY);
    }
    return groups;
}

Groups FromScratch(const GroupCache::Keys& keys) {
    GroupCache fresh;
    fresh.Update(keys);
    return Listed(fresh);
}

// A key as a board has them: mostly plain colours, some items, some cells that join nothing.
int DrawKey(std::mt19937& random) {
    const int roll = static_cast<int>(random() % 20);
    if (roll == 0) return GroupCache::kNoGroup;
    if (roll == 1) return GroupCache::kItemGroup;
    return 1 + roll % 4;
}

TEST(GroupCacheTest, GroupsAsAWholeBoardGroupingAfterEveryKindOfChange) {
    std::mt19937 random(7);
    GroupCache cache;
    GroupCache::Keys keys;
    for (auto& key : keys) key = DrawKey(random);
    for (int round = 0; round < 3000; ++round) {
        switch (random() % 4) {
            case 0:  // one cell changes
                keys[random() % 81] = DrawKey(random);
                break;
            case 1: {  // a column falls from a row up and is refilled
                const int x = static_cast<int>(random() % 9);
                for (int y = static_cast<int>(random() % 9); y < 9; ++y) keys[x + 9 * y] = DrawKey(random);
                break;
            }
            case 2:  // a row is swept
                for (int x = 0, y = static_cast<int>(random() % 9); x < 9; ++x) keys[x + 9 * y] = DrawKey(random);
                break;
            default:  // nothing changes, or everything (a shuffle)
                if (random() % 2) {
                    for (auto& key : keys) key = DrawKey(random);
                }
                break;
        }
        cache.Update(keys);
        ASSERT_EQ(Listed(cache), FromScratch(keys)) << "round " << round;
        // A move is there when an item or a group of two or more is.
        bool move = false;
        for (const auto& group : Listed(cache)) move = move || group.size() > 1 || keys[group.front()] == GroupCache::kItemGroup;
        ASSERT_EQ(GroupCache::HasMove(keys), move) << "round " << round;
    }
}

// Plays the level with the bot that taps the largest group and, after every move, checks the board's
// groups against those of a copy of the board, which groups the whole board afresh.
void PlayAndCompare(const LevelModel& level, uint64_t seed) {
    Timeline::ResetMain();
    Board board(level, Attempt(seed));
    if (!board.StartGame()) return;
    Timeline& timeline = Timeline::Main();
    int moves = 0;
    while (board.GameState() == GameState::Playing && moves < 60) {
        if (board.IsSettled() && !board.cellGroups.empty()) {
            auto copy = board.Fork();
            ASSERT_TRUE(copy);
            ASSERT_EQ(Listed(board), Listed(*copy)) << "level " << level.id << ", seed " << seed << ", move " << moves;
            const std::vector<Cell*>* best = &board.cellGroups.front();
            for (const auto& group : board.cellGroups) {
                if (group.size() > best->size()) best = &group;
            }
            if (board.Touch(*best->front()).Accepted()) ++moves;
        }
        if (timeline.Idle()) break;
        timeline.AdvanceTo(timeline.NextTime());
    }
}

TEST(GroupCacheTest, EveryMoveOfTheTestLevelsGroupsAsAWholeBoardGrouping) {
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

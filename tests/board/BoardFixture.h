#pragma once

// The board tests' fixture: builds a board from a drawn level (support/LevelPicture.h) and taps it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LevelPicture.h"
#include "board/Board.h"
#include "board/BoardRecorder.h"
#include "foundation/Timeline.h"
#include "goals/MissionManager.h"
#include "goals/ScoreManager.h"
#include "level/LevelManager.h"
#include "obstacles/BlockObstacleImpl.h"
#include "obstacles/CoverObstacleImpl.h"
#include "obstacles/ObstacleFactory.h"

namespace pomerel::test {

class BoardTest : public testing::Test {
protected:
    // Builds the board for a fresh attempt (seeded as the test's process is, with the boosters
    // given) and lets the start-of-level sequence finish.
    bool Start(LevelModel level, bool settle = true, std::vector<UserItemType> boosters = {},
               uint64_t seed = 12345) {
        if (level.id == 0) level.id = 1;
        Attempt attempt(seed);
        attempt.SelectedBoostItems = std::move(boosters);
        board = std::make_unique<Board>(level, std::move(attempt), &recorder);
        if (onBuilt) onBuilt(*board);
        const bool ok = board->StartGame();
        if (settle) Timeline::Main().RunUntilIdle();
        return ok;
    }
    // Taps the cell and runs the timeline until everything the tap started has ended.
    bool Tap(int x, int y, bool settle = true) {
        const bool accepted = board->Touch(*board->GetCell(x, y)).Accepted();
        if (settle) Timeline::Main().RunUntilIdle();
        return accepted;
    }
    Cell& At(int x, int y) { return *board->GetCell(x, y); }
    int ColorAt(int x, int y) { return At(x, y).Block ? At(x, y).Block->ColorIndex : -1; }
    ItemType ItemAt(int x, int y) { return At(x, y).Block ? At(x, y).Block->itemType : ItemType::None; }
    int Goal(MissionType type) { return board->GoalLeft(type); }
    int Score() { return board->Score().Score; }
    int MovesLeft() { return board->MoveLeft(); }
    GameState State() { return board->GameState(); }
    double Now() { return Timeline::Main().Now(); }

    // Called with the new board before it starts: listeners of its start subscribe here.
    std::function<void(Board&)> onBuilt;
    BoardRecorder recorder;
    std::unique_ptr<Board> board;
};

}  // namespace pomerel::test

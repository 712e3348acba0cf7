#pragma once

// The board tests' fixture: builds a board from a drawn level (support/LevelPicture.h) and taps it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/Board.h"
#include "board/BoardRecorder.h"
#include "foundation/Timeline.h"
#include "goals/MissionManager.h"
#include "goals/ScoreManager.h"
#include "level/LevelManager.h"
#include "obstacles/BlockObstacleImpl.h"
#include "obstacles/CoverObstacleImpl.h"
#include "obstacles/ObstacleFactory.h"
#include "LevelPicture.h"

namespace pomerel::test {

class BoardTest : public testing::Test {
protected:
    // Builds the board and lets the start-of-level sequence finish.
    bool Start(LevelModel level, bool settle = true) {
        auto& levels = LevelManager::Instance();
        levels.SetLevelData(std::move(level));
        levels.CurrentLevel = 1;
        board = std::make_unique<Board>(&recorder);
        const bool ok = board->StartGame();
        if (settle) Timeline::Main().RunUntilIdle();
        return ok;
    }
    // Taps the cell and runs the timeline until everything the tap started has ended.
    bool Tap(int x, int y, bool settle = true) {
        const bool accepted = board->Touch(*board->GetCell(x, y));
        if (settle) Timeline::Main().RunUntilIdle();
        return accepted;
    }
    Cell& At(int x, int y) { return *board->GetCell(x, y); }
    int ColorAt(int x, int y) { return At(x, y).Block ? At(x, y).Block->ColorIndex : -1; }
    ItemType ItemAt(int x, int y) { return At(x, y).Block ? At(x, y).Block->itemType : ItemType::None; }
    int Goal(MissionType type) { return MissionManager::Instance().GetMissionCount(type); }
    int Score() { return ScoreManager::Instance().Score; }
    int MovesLeft() { return LevelManager::Instance().MoveLeft(); }
    double Now() { return Timeline::Main().Now(); }

    BoardRecorder recorder;
    std::unique_ptr<Board> board;
};

}  // namespace pomerel::test

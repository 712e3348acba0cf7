// Pieces made during play (makers, spreading pieces, warps) and the end-of-move steps of the tap.
#include <algorithm>

#include "board/Board.h"
#include "device/KelMisc.h"
#include "obstacles/BlockObstacleImpl.h"
#include "obstacles/CoverObstacleImpl.h"
#include "obstacles/Spawning.h"

namespace pomerel {

SolidBlock* Board::TakeBlock(Cell& cell) {
    SolidBlock* block = cell.Block;
    if (!block) return nullptr;
    block->WillDestroy = true;
    RemoveBlock(block);
    cell.Block = nullptr;
    return block;
}

BlockObstacleImpl* Board::PlaceObstacle(Cell& cell, std::unique_ptr<BlockObstacleImpl> piece) {
    BlockObstacleImpl* made = PutObstacle(cell, std::move(piece));
    CountMade(*made);
    return made;
}

BlockObstacleImpl* Board::PutObstacle(Cell& cell, std::unique_ptr<BlockObstacleImpl> piece) {
    BlockObstacleImpl* made = Adopt(std::move(piece));
    made->IndexX = cell.IndexX;
    made->IndexY = cell.IndexY;
    made->position = Item::CellPosition(cell.IndexX, cell.IndexY);
    made->View().Place(made->position);
    blockObstacles.push_back(made);
    cell.BlockObstacle = made;
    return made;
}

CoverObstacleImpl* Board::PlaceCover(Cell& cell, std::unique_ptr<CoverObstacleImpl> cover) {
    CoverObstacleImpl* made = Adopt(std::move(cover));
    made->position = Item::CellPosition(cell.IndexX, cell.IndexY) + made->PlacementOffset();
    made->View().Place(made->position);
    cell.AddCover(made);
    CountMade(*made);
    return made;
}

void Board::CountMade(const BlockObstacleImpl& piece) {
    // A piece that never leaves the board (a crab, a hen) counts through the pieces it makes.
    if (piece.ItemClearType() == ClearType::None) return;
    const MissionType goal = piece.Mission();
    if (goal != MissionType::None) attempt.made.SetValue(goal, attempt.made.GetValue(goal) + 1);
}

void Board::CountMade(const CoverObstacleImpl& piece) {
    const MissionType goal = piece.Mission();
    if (goal != MissionType::None) attempt.made.SetValue(goal, attempt.made.GetValue(goal) + 1);
}

void Board::RaiseGoal(MissionType goal, int value, float delay) {
    // A level without the goal changes nothing.
    if (attempt.missions.Increase(goal, value) == 0) return;
    attempt.GoalsRaised += value;
    if (OnGoalRaised.HasListeners()) OnGoalRaised.Raise(goal, value, delay);
}

void Board::SleepMakers(MissionType goal, float delay) {
    for (BlockObstacleImpl* obstacle : blockObstacles) {
        if (obstacle->Makes() == goal) obstacle->Sleep(delay);
    }
}

bool Board::Spread(MoveEndStep step) {
    if (heldSteps[static_cast<int>(step)]) return false;
    // Every obstacle and cover on a cell was made for this board: a board that has none (a level of
    // plain blocks) has nothing to spread, and need not look at its cells after every move.
    if (pieces.empty()) return false;
    // The pieces of the step, in index order, then in a random order; the first with room grows.
    std::vector<BlockObstacleImpl*> obstacles;
    std::vector<CoverObstacleImpl*> covers;
    for (Cell& cell : cells) {
        if (cell.HasBlockObstacle() && cell.BlockObstacle->MoveEnd() == step &&
            std::find(obstacles.begin(), obstacles.end(), cell.BlockObstacle) == obstacles.end()) {
            obstacles.push_back(cell.BlockObstacle);
        }
        if (cell.HasCoverObstacle() && cell.CoverObstacle->MoveEnd() == step)
            covers.push_back(cell.CoverObstacle);
    }
    if (!obstacles.empty()) {
        KelMisc::Shuffle(obstacles, attempt.random);
        for (BlockObstacleImpl* piece : obstacles) {
            if (Cell* target = piece->SpreadTarget()) {
                piece->SpreadTo(*target, 0);
                return true;
            }
        }
    }
    if (!covers.empty()) {
        KelMisc::Shuffle(covers, attempt.random);
        for (CoverObstacleImpl* cover : covers) {
            if (Cell* target = cover->SpreadTarget()) {
                cover->SpreadTo(*target, 0);
                return true;
            }
        }
    }
    return false;
}

bool Board::ClimbRabbits() {
    std::vector<BlockObstacleImpl*> climbers;
    for (BlockObstacleImpl* obstacle : blockObstacles) {
        if (obstacle->IsLive() && obstacle->IsClimber()) climbers.push_back(obstacle);
    }
    if (climbers.empty()) return false;
    bool climbed = false;
    // Only while the goal of what climbs is open.
    if (attempt.missions.GetMissionCount(climbers.front()->Mission()) > 0) {
        std::stable_sort(
            climbers.begin(), climbers.end(),
            [](const BlockObstacleImpl* a, const BlockObstacleImpl* b) { return a->IndexY > b->IndexY; });
        for (BlockObstacleImpl* climber : climbers) {
            if (climber->IndexY >= 8 || !climber->MayClimb()) continue;
            Cell& own = cells[climber->IndexX + 9 * climber->IndexY];
            Cell& above = cells[climber->IndexX + 9 * (climber->IndexY + 1)];
            if (above.IsHole || above.IsEmpty()) continue;
            BlockObstacleImpl* other = above.HasBlockObstacle() ? above.BlockObstacle : nullptr;
            if (other && (other->IsFixed() || other->IsClimber())) continue;
            // The piece above comes down into the climber's cell; covers stay where they are.
            if (other) {
                above.BlockObstacle = nullptr;
                own.BlockObstacle = other;
                other->IndexY = own.IndexY;
                MarkMoved(*other);
            } else {
                own.BlockObstacle = nullptr;
            }
            if (above.Block) {
                SolidBlock* block = above.Block;
                above.Block = nullptr;
                own.Block = block;
                block->IndexY = own.IndexY;
                MarkMoved(*block);
            }
            if (own.BlockObstacle == climber) own.BlockObstacle = nullptr;
            above.BlockObstacle = climber;
            climber->IndexY = above.IndexY;
            MarkMoved(*climber);
            climber->Climb(0);
            climbed = true;
        }
    }
    for (BlockObstacleImpl* climber : climbers) climber->ClimbDone();
    return climbed;
}

bool Board::Warp() {
    std::vector<BlockObstacleImpl*> warping;
    for (BlockObstacleImpl* obstacle : blockObstacles) {
        if (obstacle->IsLive() && obstacle->MoveEnd() == MoveEndStep::Warp) warping.push_back(obstacle);
    }
    if (warping.empty()) return false;
    // Pieces whose goal is complete stay where they are.
    if (attempt.missions.GetMissionCount(warping.front()->Mission()) <= 0) return false;
    std::stable_sort(warping.begin(), warping.end(),
                     [](const BlockObstacleImpl* a, const BlockObstacleImpl* b) {
                         return a->IndexX + 9 * a->IndexY < b->IndexX + 9 * b->IndexY;
                     });

    // The cells they may land on: the free cells once they have left.
    std::vector<Cell*> targets;
    for (Cell& cell : cells) {
        const bool leftByWarp = cell.BlockObstacle && std::find(warping.begin(), warping.end(),
                                                                cell.BlockObstacle) != warping.end();
        if (leftByWarp ? !cell.IsHole && !cell.IsLocked() : Spawning::IsFree(cell)) targets.push_back(&cell);
    }
    // Fewer free cells than pieces: a warp would lose some, so none moves this move.
    if (targets.size() < warping.size()) return false;

    // Each lands as a new piece of its kind, with its starting health: damage done to it is lost.
    std::vector<std::unique_ptr<BlockObstacleImpl>> renewed;
    for (BlockObstacleImpl* piece : warping) {
        renewed.push_back(piece->Renewed());
        if (!renewed.back()) return false;
    }

    for (BlockObstacleImpl* piece : warping) {
        DetachObstacle(piece);
        piece->removed = true;
        piece->View().Play("Clover DisAppear", 0);
        piece->View().Remove(0.5);
    }
    for (auto& piece : renewed) {
        KelMisc::Shuffle(targets, attempt.random);
        Cell& target = *targets.front();
        targets.erase(targets.begin());
        if (SolidBlock* block = TakeBlock(target)) {
            block->View().Play("Disappear", 0);
            block->View().Remove(0.7);
        }
        // The same piece in a new place: not a new piece to collect.
        PutObstacle(target, std::move(piece));
    }
    presenter->PlaySound("CLOVER_WARP", 0);
    return true;
}

}  // namespace pomerel

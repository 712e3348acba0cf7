#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "board/Attempt.h"
#include "board/AttemptResult.h"
#include "board/BoardPresenter.h"
#include "board/Cell.h"
#include "board/CellBorder.h"
#include "board/CellGroup.h"
#include "board/Grouping.h"
#include "board/PieceArena.h"
#include "board/LevelTypes.h"
#include "board/PieceContext.h"
#include "board/SolidBlock.h"
#include "board/TapOutcome.h"
#include "foundation/Enums.h"
#include "foundation/EventChannel.h"
#include "foundation/Task.h"
#include "foundation/TaskRunner.h"
#include "foundation/Timeline.h"
#include "foundation/Vector.h"

namespace pomerel {

class BlockObstacleImpl;
class CoverObstacleImpl;
class ItemFiring;

// The playing field of one attempt at a level: its 81 cells and every piece on them, the tap sequence
// and everything that settles the board after it.  It is given the level, the attempt it plays (a
// value: moves, goals, score, random source, clock) and a presenter, and it reads and writes nothing
// else.  One class; each concern has its own source file (BoardBuild, BoardGroups, BoardTap, BoardFall,
// BoardShuffle, BoardShowTime, BoardOutline, BoardFork, and the item performer in src/items/).  The
// model changes at once; what is shown goes to the presenter and the pieces' views with its delay, and
// the board never waits for them.  Its events are its own: whoever shows the board subscribes.
class Board : public PieceContext {
public:
    EventChannel<> OnGameBegin;
    EventChannel<int> OnMoveCountChanged;  // moves left
    EventChannel<> OnNoMoves;
    EventChannel<> OnNoShuffle;
    EventChannel<> OnShowTimeBegin;
    EventChannel<> OnShowTimeEnd;
    EventChannel<> ShakeByHammer;
    EventChannel<> ShakeByBomb;
    EventChannel<> ShakeByGiantBomb;
    EventChannel<> ShakeByRocketBomb;
    EventChannel<Vector3> ShakeBySuperBomb;  // origin in world units
    EventChannel<UserItemType> OnActionItemPerform;
    // A cell of this board was tapped (the view raises it; the board listens and calls Touch).
    EventChannel<Cell&> OnCellTouched;
    // A piece counted for a goal: where its icon starts, which goal, after what delay, whether it flies.
    EventChannel<Vector3, MissionType, float, bool> OnItemDie;
    // The score bar starts moving: (target fill, duration, delay), for the view.
    EventChannel<float, float, float> OnScoreBarMoved;
    // The attempt ended (won, or lost): raised once per end, with the result.  A lost attempt that is
    // given extra moves plays on and may end again.
    EventChannel<const AttemptResult&> OnAttemptEnd;
    // A goal was raised by a piece made during play: (goal, by how much, after what delay its shown
    // count follows with its scale punch).
    EventChannel<MissionType, int, float> OnGoalRaised;

    // Attempts of one shuffle before the board gives up and takes the no-shuffle path (docs/board.md).
    static constexpr int kShuffleAttemptLimit = 50;
    // Height above which new pieces wait before they fall in.
    static constexpr float kSpawnHeight = 520.0f;

    // The presenter may be null (nothing is shown); it must outlive the board.  The level must have its
    // star thresholds (LevelManager::GetLevelData gives them; ApplyScores for a level of one's own).
    Board(const LevelModel& level, Attempt attempt, BoardPresenter* presenter = nullptr);
    ~Board() override;
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    // --- the attempt ---
    const Attempt& Play() const { return attempt; }
    const LevelModel& Level() const { return level; }
    int32_t MoveLeft() const { return attempt.MoveLeft(); }
    ::pomerel::GameState GameState() const { return attempt.GameState; }
    // The attempt's goals, for the screen's shown counters (the model counts are the board's).
    MissionManager& Missions() { return attempt.missions; }
    const ScoreManager& Score() const { return attempt.score; }
    Timeline& Clock() const { return *attempt.timeline; }

    // --- construction (BoardBuild.cpp) ---
    // Builds the board for the level and starts the start-of-level sequence.  Returns false, with an
    // error logged and nothing built, when the level cannot be played.
    bool StartGame();
    // Why StartGame refused the level (empty when it did not): the message the level screen shows.
    const std::string& Refusal() const { return refusal; }
    // After `delay`: a new item of that kind on the cell, replacing its block and block obstacle.
    void MakeAsItem(Cell& cell, ItemType itemType, float delay) override;
    Cell* GetCell(int x, int y);
    Cell* GetCell(int index) {
        return index >= 0 && index < static_cast<int>(cells.size()) ? &cells[index] : nullptr;
    }
    // Whether the cell is one of this board's.
    bool Owns(const Cell& cell) const {
        return !cells.empty() && &cell >= cells.data() && &cell < cells.data() + cells.size();
    }
    // The board's own position: centred on its playable cells.
    Vector2 Position() const { return position; }
    bool HasColorGoal(int colorIndex) const override {
        return colorIndex >= 1 && colorIndex <= 6 && colorGoals[colorIndex];
    }

    // --- a copy to play forward (BoardFork.cpp) ---
    // Whether nothing is under way: taps are taken, no sequence runs and no model change is pending.
    bool IsSettled() const;
    // A new board holding a copy of this settled board's attempt and pieces, drawn by `presenter` and
    // running on `clock` (this board's when null).  Playing it leaves this board untouched.  Null when
    // this board is not settled.
    std::unique_ptr<Board> Fork(BoardPresenter* presenter = nullptr, Timeline* clock = nullptr) const;

    // --- groups (BoardGroups.cpp) ---
    bool MakeBlockGroups();
    void UngroupBlocks();
    using Around = CellsAround;
    // The orthogonal neighbours inside the board: left, right, below, above.
    Around GetAroundCells(const Cell& cell);
    // The first group holding the cell, or nullptr.
    CellGroup* FindGroup(const Cell& cell);

    // --- the tap (BoardTap.cpp) ---
    // A tap on the cell: when the board takes taps and the attempt is being played, starts the tap
    // sequence and says what the tap does; otherwise refuses it.  A tap that matches nothing is
    // refused (NoGroup) but still played (the pieces there say "Nothing").
    TapOutcome Touch(Cell& cell);
    // Whether a tap on the cell would match now (a group, an item, or an armed action item that takes
    // the cell).  Asks only; changes nothing.
    bool WouldMatch(const Cell& cell);
    // The sequence of one tap runs (from acceptance to its end).
    bool IsBusy() const { return runner.IsRunning(tapTask); }

    // --- falldown and refill (BoardFall.cpp) ---
    float Falldown(bool animate);
    bool MakeBlocks();
    Cell* GetLowerCell(Cell& origin);
    Cell* GetBottomCell(int x);
    void ArrangeSiblingIndex();
    // Whether a fall into the cell is still being shown.
    bool IsFalldown(const Cell& cell) const { return Clock().Now() < cell.fallUntil; }

    // --- shuffle (BoardShuffle.cpp) ---
    bool CanShuffle();
    bool ShuffleBlocks(bool animate);

    // --- end of the level (BoardShowTime.cpp) ---
    void Win();
    void Lose();
    // Adds `moves` to the attempt (bought with coins or a video) and resumes play after a loss.
    void ExtraMove(int32_t moves = 0);
    void AddFreeBoost(ItemType itemType);
    void PerformShowTime();
    void SkipShowTime();

    // --- power items (src/items/) ---
    void PerformItem(Cell* cell, float delay, bool chained, bool isFireAll, bool isActiveItem);
    Task coPerformItemList();

    // --- tractors and fall-down collectibles (BoardCollect.cpp) ---
    // A plain block of `color` broken at `from` goes to the first collector that takes it, the last
    // listed in `tractors` first; its flight starts after `delay`.
    void OfferToTractors(Vector2 from, int color, float delay);
    // Shows a collected block flying to its tractor; returns when it arrives (delay + flight).
    float AnimateTractorBlockCollect(Vector2 origin, Vector2 target, int color, float delay);
    // The drive of the tractor on `cell` along its row, starting after `delay` (src/items/).
    void PerformTractor(Cell& cell, float delay);
    // Takes every fall-down piece listed in `dolls` off the board, counting its goal.
    void CollectDolls();

    // --- outline (BoardOutline.cpp) ---
    void DrawBorder();
    static Border SelectCorner(bool rightTop, bool rightBottom, bool leftTop, bool leftBottom);
    static Border SelectLineGap(bool top, bool bottom);
    static Border SelectColumnGap(bool left, bool right);

    // --- shared helpers (Board.cpp), and what pieces may ask (PieceContext) ---
    void Later(float delay, std::function<void()> fn) override;
    BoardPresenter& Presenter() override { return *presenter; }
    Vector2 Origin() const override { return position; }
    Cell* CellAt(int x, int y) override { return GetCell(x, y); }
    CellsAround Neighbours(const Cell& cell) override { return GetAroundCells(cell); }
    SolidBlock* SpawnBlock(Cell& cell, ItemType type, int color) override;
    void CountForGoal(const Item& piece, Vector3 from, MissionType goal, float delay, bool fly) override;
    int GoalLeft(MissionType goal) const override { return attempt.missions.GetMissionCount(goal); }
    Random& Draws() override { return attempt.random; }
    std::vector<int> UsableColors() const override { return level.UsableColors(); }
    int LevelRandomColor() override { return RandomColor(); }
    void MarkThisMove(BlockLayerType kind) override { moveMarks.insert(kind); }
    bool MarkedThisMove(BlockLayerType kind) const override { return moveMarks.count(kind) > 0; }
    double Now() const override { return Clock().Now(); }
    // After `delay`, the score bar heads for the score (the view animates it over `duration`).
    void AnimateScoreBar(float duration, float delay);
    // A new ordinary block or item, owned by the board, not yet on a cell.
    SolidBlock* NewBlock(ItemType type, int color);
    // Takes ownership of an obstacle made by the factory and gives it a view.
    BlockObstacleImpl* Adopt(std::unique_ptr<BlockObstacleImpl> obstacle);
    CoverObstacleImpl* Adopt(std::unique_ptr<CoverObstacleImpl> cover);
    // Puts a block on a cell: into `blocks`, the cell's slot, its indices and position.
    void PlaceBlock(SolidBlock* block, Cell& cell);
    // The same, its picture shown at `shownAt` (a new piece waiting above the board to fall in).
    void PlaceBlock(SolidBlock* block, Cell& cell, Vector2 shownAt);
    void RemoveBlock(SolidBlock* block);
    void RemoveObstacle(BlockObstacleImpl* obstacle);
    // Takes a dead (or replaced) obstacle off every cell that refers to it and out of the list.
    void DetachObstacle(BlockObstacleImpl* obstacle);

    // --- pieces made during play, and the end-of-move steps (BoardMoveEnd.cpp) ---
    std::span<Cell> AllCells() override { return cells; }
    SolidBlock* TakeBlock(Cell& cell) override;
    BlockObstacleImpl* PlaceObstacle(Cell& cell, std::unique_ptr<BlockObstacleImpl> piece) override;
    CoverObstacleImpl* PlaceCover(Cell& cell, std::unique_ptr<CoverObstacleImpl> cover) override;
    int Made(MissionType goal) const override { return attempt.made.GetValue(goal); }
    int LevelTarget(MissionType goal) const override { return level.missions.GetValue(goal); }
    void RaiseGoal(MissionType goal, int value, float delay) override;
    void SleepMakers(MissionType goal, float delay) override;
    void HoldMoveEnd(MoveEndStep step) override { heldSteps[static_cast<int>(step)] = true; }
    // Whether a hit of the current move holds that end-of-move step.
    bool MoveEndHeld(MoveEndStep step) const { return heldSteps[static_cast<int>(step)]; }
    // Counts a new piece for the goal it is collected for (makers count only through their pieces).
    void CountMade(const BlockObstacleImpl& piece);
    void CountMade(const CoverObstacleImpl& piece);
    // One spreading step: the pieces of the step, in a random order, until one grows.  False when none
    // did (none there, held by a hit this move, or no room).
    bool Spread(MoveEndStep step);
    // The warp step: every warping piece leaves its cell for a random free one.  True when they moved.
    bool Warp();
    // The tap's step 10: every climber below the top row, from the top down, may swap with the piece
    // above it while the goals are open.  True when one climbed.
    bool ClimbRabbits();
    // A piece made or moved during play onto the cell: owned, listed, given its view and placed.
    BlockObstacleImpl* PutObstacle(Cell& cell, std::unique_ptr<BlockObstacleImpl> piece);

    // --- state ---
    std::vector<Cell> cells;
    std::vector<CellBorder> cellBorders;
    std::vector<SolidBlock*> blocks;
    std::vector<BlockObstacleImpl*> blockObstacles;
    std::vector<CellGroup> cellGroups;
    std::vector<Cell*> tractors;
    std::vector<Cell*> dolls;
    std::vector<SolidBlock*> fireItems;
    float itemDuration = 0;
    bool isShowTimeSkip = false;
    UserItemType ActiveActionItem = UserItemType::None;
    bool IsTouchable = false;
    // Seconds of fall per board unit.
    float blockDownSpeed = 0.0015f;
    // Where the move counter stands, in board units: show time's trails start there.  The level
    // screen sets it; headless it is above the middle of the board.
    Vector2 moveCounterPosition{0, 420};
    // True from the start of show time until it ends or is skipped.
    bool inShowTime = false;
    // True while a shuffle sequence runs.
    bool isShuffling = false;

private:
    friend class ItemFiring;

    // Sequences wait on the attempt's clock.
    Wait Delay(double seconds) const { return Wait(seconds, Clock()); }
    Wait Frame() const { return Wait(Timeline::kFrame, Clock()); }
    int RandomColor();

    bool BuildCells();
    bool CheckLevel();
    // Logs the reason a level cannot be played, keeps it for Refusal(), and returns false.
    bool Refuse(std::string reason);
    void PlaceBlockLayer(Cell& cell, const LevelModel::CellModel& model);
    void PlaceCoverLayer(Cell& cell, const LevelModel::CellModel& model);
    Task coStartLevel(float delay);
    void SettleAtStart();
    // False when the board took the no-shuffle path.
    bool StartOfLevelGroupCheck();
    void PlaceBoosters(std::vector<UserItemType> boosters);
    // Takes every group's marks away: cells' group entries, blocks' hints, cells' pending hits.
    void ClearGroupMarks();
    // Only the blocks' hints.
    void ClearHints();
    // What each cell can join, for the grouping.
    void ScanForGroups(Grouping::Keys& keys) const;
    static int KeyOf(const Cell& cell) {
        const SolidBlock* block = cell.Block;
        if (!block || cell.IsLocked()) return Grouping::kNoGroup;
        return block->IsItem() ? Grouping::kItemGroup : block->ColorIndex;
    }
    bool FindMoveWithoutHints();
    // Whether no playable cell is empty, known without looking at the cells (a board of blocks only).
    bool IsFull() const;
    // The columns the falldown and the refill look at: on a board of blocks only, those marked for
    // them (fallColumns, refillColumns, which they clear); on any other board every column.
    unsigned ColumnsToLook(unsigned& marked) const {
        return pieces.empty() ? std::exchange(marked, 0u) : kAllColumns;
    }
    // Falldown's two halves: the pieces fall in the model, then every piece flagged is shown falling
    // (the longest fall is returned).
    void FallInColumns();
    float ShowFalls(bool animate);
    // A piece that Falldown is to show falling (or landing) where it now is: it is flagged, and its
    // column is one the next Falldown looks at.
    void MarkMoved(Item& piece) {
        piece.IsMoved = true;
        movedCells.Add(piece.IndexX + 9 * piece.IndexY);
    }
    bool ForceNeighbours();
    TapOutcome Classify(Cell& cell);
    Task coTap(Cell& cell);
    void ClearGroup(const CellGroup& members, Cell& tapped, int color, bool& madeItem);
    void HitNeighbour(Cell& cell, int color, bool& hitSound);
    void EndOfMoveUpkeep();
    Task coSettle();
    Task coCheckFalldownObstacle();
    // Full tractors drive one after the other, the last listed first, the board settling after each.
    Task coDriveTractors();
    // Waits until every break, hit and count that the move has scheduled has happened.
    Task coAwaitPendingBreaks();
    Task coShuffleBlocks(bool animate);
    Task coPerformShowTime();
    void ShowTimeConvert(int b, Cell& cell, float delay, float at, Vector2 origin);
    void FinishMove();
    void NoShuffle();
    void EndAttempt();
    void CopyPiecesFrom(const Board& other);

    const LevelModel level;
    Attempt attempt;
    BoardPresenter defaultPresenter;
    BoardPresenter* presenter;
    const std::vector<int> usableColors;  // the level's, read once
    // What each column's refill can make (LevelManager::ColumnKinds), read once.
    std::array<std::vector<LevelModel::GeneratableBlockType>, 9> columnKinds;
    std::string refusal;
    Vector2 position;
    std::array<bool, 7> colorGoals{};
    std::vector<std::unique_ptr<Item>> pieces;  // every obstacle and cover made for this level, alive until the board goes
    PieceArena<SolidBlock> blockStore;          // every block and item made for this level, the same
    size_t playableCells = 0;                   // the cells that are not holes
    Grouping grouping;           // the groups of the last grouping, as sets of cells
    std::vector<SolidBlock*> hinted;  // the blocks the last grouping gave a match hint
    std::vector<Cell*> clearing;             // the group a tap clears, in the order it breaks
    std::vector<Cell*> hitBeside;            // the cells beside it whose pieces the match hits
    // The blocks of the cleared group flying to the tapped cell, dying together as they arrive (the
    // move waits for them, so the next group finds the list empty).
    std::vector<SolidBlock*> arriving;
    std::vector<BlockObstacleImpl*> upkept;  // the obstacles the end-of-move upkeep has visited
    std::vector<Timeline::TimerId> timers;
    std::vector<std::function<void()>> laterCalls;  // the calls Later keeps until they fall due
    std::vector<size_t> freeSlots;                  // emptied entries of laterCalls
    int pendingTimers = 0;
    // The latest virtual time at which a model change scheduled through Later falls due.
    double lastPendingAt = 0;
    mutable TaskRunner runner;
    TaskRunner::TaskId tapTask = 0;
    Subscription touchSubscription;
    // The cells a piece was flagged IsMoved on (MarkMoved) since the last showing of the falls, one
    // bit a cell: the cells the showing looks at.  All of them at first, as a copied board's pieces
    // come with their flags.
    CellSet movedCells{~uint64_t{0}, (uint64_t{1} << 17) - 1};
    // Cells still holding a flagged piece after a showing: a climber's swap can flag the block and
    // the obstacle of one cell, and only the block is shown.  Such a cell is looked at again once a
    // piece of its column is flagged, as the showing has always looked at every cell of a column
    // where a piece was flagged.
    CellSet leftFlagged;
    static constexpr unsigned kAllColumns = (1u << 9) - 1;
    // On a board of blocks only a cell becomes empty when its block leaves the board's list
    // (RemoveBlock), which marks the block's column here for the next falldown and refill; a refill
    // that draws nothing for a cell marks its column for both again.  A board made (or copied) has
    // every column marked.
    unsigned fallColumns = kAllColumns;
    unsigned refillColumns = kAllColumns;
    // End-of-move steps held for this move by a hit (HoldMoveEnd), by MoveEndStep.
    std::array<bool, 4> heldSteps{};
    // What pieces marked during the current move (MarkThisMove); cleared as each move starts.
    std::set<BlockLayerType> moveMarks;
};

}  // namespace pomerel

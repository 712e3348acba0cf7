#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardPresenter.h"
#include "board/Cell.h"
#include "board/CellBorder.h"
#include "board/LevelTypes.h"
#include "board/SolidBlock.h"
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

// The playing field of one level: its 81 cells and every piece on them, the tap sequence and
// everything that settles the board after it.  One class; each concern has its own source file
// (BoardBuild, BoardGroups, BoardTap, BoardFall, BoardShuffle, BoardShowTime, BoardOutline, and the
// item performer in src/items/).  The model changes at once; what is shown goes to the presenter and
// the pieces' views with its delay, and the board never waits for them.
class Board {
public:
    static EventChannel<> OnGameBegin;
    static EventChannel<int> OnMoveCountChanged;  // moves left
    static EventChannel<> OnNoMoves;
    static EventChannel<> OnNoShuffle;
    static EventChannel<> OnShowTimeBegin;
    static EventChannel<> OnShowTimeEnd;
    static EventChannel<> ShakeByHammer;
    static EventChannel<> ShakeByBomb;
    static EventChannel<> ShakeByGiantBomb;
    static EventChannel<> ShakeByRocketBomb;
    static EventChannel<Vector3> ShakeBySuperBomb;  // origin in world units
    static EventChannel<UserItemType> OnActionItemPerform;

    // Attempts of one shuffle before the board gives up and takes the no-shuffle path (docs/board.md).
    static constexpr int kShuffleAttemptLimit = 50;
    // Height above which new pieces wait before they fall in.
    static constexpr float kSpawnHeight = 520.0f;

    // The presenter may be null (nothing is shown); it must outlive the board.
    explicit Board(BoardPresenter* presenter = nullptr);
    ~Board();
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    // --- construction (BoardBuild.cpp) ---
    // Builds the board for LevelManager's current level and starts the start-of-level sequence.
    // Returns false, with an error logged and nothing built, when the level cannot be played.
    bool StartGame();
    // After `delay`: a new item of that kind on the cell, replacing its block and block obstacle.
    void MakeAsItem(Cell& cell, ItemType itemType, float delay);
    Cell* GetCell(int x, int y);
    Cell* GetCell(int index) {
        return index >= 0 && index < static_cast<int>(cells.size()) ? &cells[index] : nullptr;
    }
    // The board's own position: centred on its playable cells.
    Vector2 Position() const { return position; }
    bool HasColorGoal(int colorIndex) const {
        return colorIndex >= 1 && colorIndex <= 6 && colorGoals[colorIndex];
    }

    // --- groups (BoardGroups.cpp) ---
    bool MakeBlockGroups();
    void UngroupBlocks();
    struct Around {
        std::array<Cell*, 4> cell{};
        int count = 0;
        Cell** begin() { return cell.data(); }
        Cell** end() { return cell.data() + count; }
    };
    // The orthogonal neighbours inside the board: left, right, below, above.
    Around GetAroundCells(const Cell& cell);
    // The first group holding the cell, or nullptr.
    std::vector<Cell*>* FindGroup(const Cell& cell);

    // --- the tap (BoardTap.cpp) ---
    // What a tap on the cell does now: starts the tap sequence when taps are accepted.  Returns
    // whether the tap was accepted (the board was touchable and playing).
    bool Touch(Cell& cell);
    // Whether a tap on the cell would match now (a group, an item, or an armed action item that takes
    // the cell).  Asks only; changes nothing.
    bool WouldMatch(const Cell& cell);
    // The sequence of one tap runs (from acceptance to its end).
    bool IsBusy() { return runner.IsRunning(tapTask); }

    // --- falldown and refill (BoardFall.cpp) ---
    float Falldown(bool animate);
    bool MakeBlocks();
    Cell* GetLowerCell(Cell& origin);
    Cell* GetBottomCell(int x);
    void ArrangeSiblingIndex();

    // --- shuffle (BoardShuffle.cpp) ---
    bool CanShuffle();
    bool ShuffleBlocks(bool animate);

    // --- end of the level (BoardShowTime.cpp) ---
    void Win();
    void Lose();
    void ExtraMove();
    void AddFreeBoost(ItemType itemType);
    void PerformShowTime();
    void SkipShowTime();

    // --- power items (src/items/) ---
    void PerformItem(Cell* cell, float delay, bool chained, bool isFireAll, bool isActiveItem);
    Task coPerformItemList();

    // --- outline (BoardOutline.cpp) ---
    void DrawBorder();
    static Border SelectCorner(bool rightTop, bool rightBottom, bool leftTop, bool leftBottom);
    static Border SelectLineGap(bool top, bool bottom);
    static Border SelectColumnGap(bool left, bool right);

    // --- shared helpers (Board.cpp) ---
    // Runs fn after `delay` seconds of virtual time (at once when the delay is 0 or less); cancelled
    // when the board goes away.
    void Later(float delay, std::function<void()> fn);
    BoardPresenter& Presenter() { return *presenter; }
    // A new ordinary block or item, owned by the board, not yet on a cell.
    SolidBlock* NewBlock(ItemType type, int color);
    // Takes ownership of an obstacle made by the factory and gives it a view.
    BlockObstacleImpl* Adopt(std::unique_ptr<BlockObstacleImpl> obstacle);
    CoverObstacleImpl* Adopt(std::unique_ptr<CoverObstacleImpl> cover);
    // Puts a block on a cell: into `blocks`, the cell's slot, its indices and position.
    void PlaceBlock(SolidBlock* block, Cell& cell);
    void RemoveBlock(SolidBlock* block);
    void RemoveObstacle(BlockObstacleImpl* obstacle);
    // Takes a dead (or replaced) obstacle off every cell that refers to it and out of the list.
    void DetachObstacle(BlockObstacleImpl* obstacle);
    // Reads the stock of an action item or booster and takes one (GameData).
    void TakeStock(UserItemType type);

    // --- state ---
    std::vector<Cell> cells;
    std::vector<CellBorder> cellBorders;
    std::vector<SolidBlock*> blocks;
    std::vector<BlockObstacleImpl*> blockObstacles;
    std::vector<std::vector<Cell*>> cellGroups;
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

    bool BuildCells(const LevelModel& level);
    bool CheckLevel(const LevelModel& level);
    void PlaceBlockLayer(Cell& cell, const LevelModel::CellModel& model);
    void PlaceCoverLayer(Cell& cell, const LevelModel::CellModel& model);
    Task coStartLevel(float delay);
    void SettleAtStart();
    // False when the board took the no-shuffle path.
    bool StartOfLevelGroupCheck();
    void PlaceBoosters(std::vector<UserItemType> boosters);
    void GetAroundBlocks(Cell& origin, std::vector<Cell*>& list);
    bool FindMoveWithoutHints();
    bool ForceNeighbours();
    Task coTap(Cell& cell);
    void ClearGroup(std::vector<Cell*> group, Cell& tapped, int color, bool& madeItem);
    void HitNeighbour(Cell& cell, int color, bool& hitSound);
    void EndOfMoveUpkeep();
    Task coSettle();
    Task coCheckFalldownObstacle();
    Task coShuffleBlocks(bool animate);
    Task coPerformShowTime();
    void ShowTimeConvert(int b, Cell& cell, float delay, float at, Vector2 origin);
    void FinishMove();
    void NoShuffle();

    BoardPresenter defaultPresenter;
    BoardPresenter* presenter;
    Vector2 position;
    std::array<bool, 7> colorGoals{};
    std::vector<std::unique_ptr<Item>> pieces;  // every piece made for this level, alive until the board goes
    std::vector<std::vector<Cell*>> spareGroups;  // emptied group lists, reused by the next grouping
    std::vector<Timeline::TimerId> timers;
    int pendingTimers = 0;
    TaskRunner runner;
    TaskRunner::TaskId tapTask = 0;
    Subscription touchSubscription;
    int startChecks = 0;
};

}  // namespace pomerel

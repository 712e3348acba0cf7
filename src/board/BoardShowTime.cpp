// The end of a level: win, loss, extra moves, free items, and show time.
#include <algorithm>

#include "board/Board.h"
#include "data/GameData.h"
#include "device/KelMisc.h"
#include "foundation/Define.h"
#include "foundation/Random.h"
#include "goals/ScoreManager.h"
#include "level/LevelManager.h"
#include "net/SyncManager.h"

namespace pomerel {

void Board::Win() {
    auto& levels = LevelManager::Instance();
    if (levels.GameState != GameState::Playing) return;
    auto& score = ScoreManager::Instance();
    // The last points the level can gain: the moves left (none when a level without moves was won
    // by its one tap, never a deduction).
    score.IncreaseScore(std::max(0, levels.MoveLeft()) * Define::MOVE_COUNT_SCORE);
    levels.GameState = GameState::Win;
    UngroupBlocks();

    auto& data = GameData::Instance();
    const int level = levels.CurrentLevel;
    if (level >= data.Level() && level <= Define::LEVEL_MAX) data.SetLevel(level + 1);
    score.EarnStarCount = score.StarCount - data.GetStageStar(level);
    data.SetStage(level, score.Score, score.StarCount, true);
    // Send the changed records with the account.  Only the game runs the sync service; a board played
    // without it (the simulator, tests) keeps its results on the device.  Analytics, leaderboard and
    // achievements are reported by the services that own them.
    if (SyncManager::HasInstance())
        SyncManager::Instance().SyncUser(false, StageSyncMode::DirtyOnly, nullptr);

    if (levels.MoveLeft() <= 0) {
        OnShowTimeEnd.Raise();
    } else {
        OnShowTimeBegin.Raise();
        PerformShowTime();
    }
}

void Board::Lose() {
    auto& levels = LevelManager::Instance();
    if (levels.GameState != GameState::Playing) return;
    levels.GameState = GameState::Lose;
    UngroupBlocks();
}

void Board::ExtraMove() {
    auto& levels = LevelManager::Instance();
    levels.GameState = GameState::Playing;
    IsTouchable = true;
    MakeBlockGroups();
    // The move counter shows the moves just added.
    OnMoveCountChanged.Raise(levels.MoveLeft());
}

void Board::AddFreeBoost(ItemType itemType) {
    std::vector<Cell*> free;
    for (auto& cell : cells) {
        if (cell.Block && !cell.Block->IsItem() && !cell.Block->WillDestroy) free.push_back(&cell);
    }
    if (free.empty()) return;
    Cell& cell = *free[Random::Main().Range(0, static_cast<int>(free.size()))];
    MakeAsItem(cell, itemType, 0);
    presenter->PlaySound("TRAIL_EFFECT", 0);
    Later(static_cast<float>(Timeline::kFrame), [this] { MakeBlockGroups(); });
}

void Board::PerformShowTime() {
    inShowTime = true;
    runner.Start(coPerformShowTime());
}

void Board::SkipShowTime() {
    // Show time ends once: a skip after its end, or a second skip, changes nothing.
    if (!inShowTime || isShowTimeSkip) return;
    inShowTime = false;
    isShowTimeSkip = true;
    ScoreManager::Instance().AnimateScoreBar(0.3f, 0);
    OnShowTimeEnd.Raise();
}

Task Board::coPerformShowTime() {
    const Vector2 origin = moveCounterPosition;
    co_await Wait(2.0);
    if (isShowTimeSkip) co_return;

    for (auto& cell : cells) {
        if (cell.Block && cell.Block->IsItem() && !cell.Block->WillDestroy) fireItems.push_back(cell.Block);
    }
    std::vector<Cell*> targets;
    for (auto& cell : cells) {
        if (cell.Block && !cell.Block->IsItem() && !cell.Block->WillDestroy) targets.push_back(&cell);
    }
    KelMisc::Shuffle(targets);
    const int n = static_cast<int>(targets.size());
    const float step = n > 0 ? std::min(4.5f / n, 0.45f) : 0.45f;
    const int moves = LevelManager::Instance().MoveLeft();
    float t = 0.25f;
    for (int b = 0; b < n && b < moves; ++b, t += step) {
        Cell& cell = *targets[b];
        const Vector2 at = Item::CellPosition(cell.IndexX, cell.IndexY);
        const float delay = t + 0.6f + (at - origin).Length() * 0.00055f;
        SolidBlock* target = cell.Block;
        target->WillDestroy = true;
        RemoveBlock(target);
        cell.Block = nullptr;
        target->AnimateDisappear(delay - 0.5f);
        target->Die(delay, true);

        SolidBlock* rocket =
            NewBlock(Random::Main().Range(0, 100) < 50 ? ItemType::RocketH : ItemType::RocketV, 0);
        PlaceBlock(rocket, cell);
        rocket->View().SetVisible(false, 0);
        fireItems.push_back(rocket);
        cell.SetHitDelay(delay + 1);

        const int shown = moves - 1 - b;
        Later(t, [this, shown, origin, at, rocket] {
            if (isShowTimeSkip) return;
            presenter->ShowMoveCount(shown, 0);
            presenter->ShowTrail("EFFECT_TRAIL", origin, at, 0.5, 0);
            presenter->PlaySound("TRAIL_EFFECT", 0);
            rocket->View().SetVisible(true, 0.5);
        });
    }
    ScoreManager::Instance().AnimateScoreBar(t, 0);
    std::stable_sort(fireItems.begin(), fireItems.end(), [](const SolidBlock* a, const SolidBlock* b) {
        return a->IndexY != b->IndexY ? a->IndexY > b->IndexY : a->IndexX < b->IndexX;
    });
    co_await Wait(t + 1.0);
    if (isShowTimeSkip) co_return;
    co_await coPerformItemList();
    if (MakeBlocks()) Falldown(true);
    if (isShowTimeSkip) co_return;
    inShowTime = false;
    OnShowTimeEnd.Raise();
}

}  // namespace pomerel

#include "screens/game/LevelBooks.h"

#include "board/Board.h"
#include "board/ReplayRecord.h"
#include "config/ConfigManager.h"
#include "data/GameData.h"
#include "foundation/Define.h"
#include "foundation/Log.h"
#include "level/LevelManager.h"
#include "net/PlayLog.h"
#include "net/StageSyncMode.h"
#include "net/SyncManager.h"

namespace pomerel {

std::function<void(const PlayLogRecord&)>& LevelBooks::PlayLogSender() {
    static std::function<void(const PlayLogRecord&)> sender = [](const PlayLogRecord& r) {
        ::pomerel::SendPlayLog(r);
    };
    return sender;
}

void LevelBooks::Attach(Board& board) {
    Detach();
    // The level screen asked for the board's level just before: the cached record is the one played.
    levelMd5_ = LevelManager::Instance().levelDataMd5;
    // The boosters chosen for the attempt are placed once the board is built.
    subscriptions_.push_back(board.OnGameBegin.Subscribe([&board] {
        for (UserItemType booster : board.Play().SelectedBoostItems) TakeStock(booster);
    }));
    subscriptions_.push_back(board.OnActionItemPerform.Subscribe([](UserItemType tool) { TakeStock(tool); }));
    subscriptions_.push_back(
        board.OnAttemptEnd.Subscribe([this, &board](const AttemptResult& r) { OnEnd(board, r); }));
}

void LevelBooks::Detach() {
    subscriptions_.clear();
    last_ = {};
    earnStarCount_ = 0;
    levelMd5_.clear();
}

void LevelBooks::TakeStock(UserItemType type) {
    auto& data = GameData::Instance();
    data.SetItemCount(type, data.ItemCount(type) - 1);
}

void LevelBooks::OnEnd(const Board& board, const AttemptResult& result) {
    last_ = result;
    if (!result.Won()) return;
    auto& data = GameData::Instance();
    // A test play from the editor leaves no record.
    if (data.isEditing) return;
    const int level = result.level;
    if (level >= data.Level() && level <= Define::LEVEL_MAX) data.SetLevel(level + 1);
    earnStarCount_ = result.stars - data.GetStageStar(level);
    // A win that beats the record goes to the server with its replay, which proves it there.
    if (!levelMd5_.empty() &&
        (result.score > data.GetStageScore(level) || result.stars > data.GetStageStar(level)))
        data.SetStageReplay(level, ReplayRecord::Of(board.Play(), levelMd5_).Text());
    data.SetStage(level, result.score, result.stars, true);
    // Send the changed records with the account.  Only the game runs the sync service; a board played
    // without it keeps its results on the device.
    if (SyncManager::HasInstance())
        SyncManager::Instance().SyncUser(false, StageSyncMode::DirtyOnly, nullptr);
}

void LevelBooks::SendPlayLog(const Board& board, bool isWin) const {
    auto& data = GameData::Instance();
    if (data.isEditing) return;
    const AttemptResult r = board.Play().Result();
    PlayLogRecord record;
    record.stage = r.level;
    record.score = r.score;
    record.moved = r.movesUsed;
    record.moveLeft = r.movesLeft;
    record.extraMove = r.extraMoves;
    record.boostRocket = r.itemsUsed.BoostRocket;
    record.boostBomb = r.itemsUsed.BoostBomb;
    record.boostRainbow = r.itemsUsed.BoostRainbow;
    record.actionHammer = r.itemsUsed.ActionHammer;
    record.actionRocketH = r.itemsUsed.ActionRocketH;
    record.actionRocketV = r.itemsUsed.ActionRocketV;
    record.actionShuffle = r.itemsUsed.ActionShuffle;
    record.isWin = isWin;
    record.winCount = data.GetStageWinCount(r.level);
    record.abGroup = ConfigManager::Instance().AB_GROUP;
    Log::Error(Log::Text("Play log : stage ", record.stage, " score ", record.score, " moved ", record.moved,
                         " win ", isWin ? 1 : 0));
    if (PlayLogSender()) PlayLogSender()(record);
}

}  // namespace pomerel

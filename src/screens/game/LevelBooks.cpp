#include "screens/game/LevelBooks.h"

#include <algorithm>

#include "board/Board.h"
#include "board/ReplayRecord.h"
#include "config/ConfigManager.h"
#include "data/GameData.h"
#include "foundation/Define.h"
#include "foundation/EnumNames.h"
#include "foundation/Log.h"
#include "level/LevelManager.h"
#include "net/Analytics.h"
#include "net/GameCenterManager.h"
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

void LevelBooks::Attach(Board& board, size_t freeBoosts) {
    Detach();
    // The level screen asked for the board's level just before: the cached record is the one played.
    levelMd5_ = LevelManager::Instance().levelDataMd5;
    // The boosters chosen for the attempt are placed once the board is built.
    subscriptions_.push_back(board.OnGameBegin.Subscribe([&board, freeBoosts] {
        const int level = board.Play().Result().level;
        const auto& boosters = board.Play().SelectedBoostItems;
        const size_t paid = boosters.size() - std::min(freeBoosts, boosters.size());
        for (size_t i = 0; i < paid; ++i) TakeStock(boosters[i], level);
        if (!GameData::Instance().isEditing) Analytics::Instance().LogLevelStart(level);
    }));
    subscriptions_.push_back(board.OnActionItemPerform.Subscribe(
        [&board](UserItemType tool) { TakeStock(tool, board.Play().Result().level); }));
    subscriptions_.push_back(
        board.OnAttemptEnd.Subscribe([this, &board](const AttemptResult& r) { OnEnd(board, r); }));
}

void LevelBooks::Detach() {
    subscriptions_.clear();
    last_ = {};
    earnStarCount_ = 0;
    levelMd5_.clear();
}

void LevelBooks::TakeStock(UserItemType type, int level) {
    auto& data = GameData::Instance();
    data.SetItemCount(type, data.ItemCount(type) - 1);
    if (!data.isEditing) Analytics::Instance().LogSpendVirtualCurrency(std::string(NameOf(type)), 1, level);
}

void LevelBooks::OnEnd(const Board& board, const AttemptResult& result) {
    last_ = result;
    auto& data = GameData::Instance();
    // A test play from the editor leaves no record.
    if (data.isEditing) return;
    auto& analytics = Analytics::Instance();
    const int level = result.level;
    if (!result.Won()) {
        analytics.LogLevelEnd(level, false);
        return;
    }
    if (level >= data.Level() && level <= Define::LEVEL_MAX) {
        const int reached = level + 1;
        data.SetLevel(reached);
        analytics.SetUserProperty("Level", std::to_string(reached));
        analytics.LogLevelUp(reached);
        GameCenterManager::Instance().ReportLeaderboardLevel(reached);
        GameCenterManager::Instance().ReportLevelAchievement(reached);
        if (reached == 20) analytics.LogAttribution("af_level_achieved", {{"af_level", "20"}});
    }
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
    analytics.LogLevelEnd(level, true);
}

void LevelBooks::SendPlayLog(const Board& board, bool isWin) const {
    auto& data = GameData::Instance();
    // The play log carries the device's id: a player who withdrew consent sends none, as with the
    // analytics records.
    if (data.isEditing || !data.IsGDPRAccept()) return;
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
                         " extra ", record.extraMove, " win ", isWin ? 1 : 0));
    if (PlayLogSender()) PlayLogSender()(record);
}

}  // namespace pomerel

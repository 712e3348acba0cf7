#pragma once

#include <functional>
#include <string>
#include <vector>

#include "board/AttemptResult.h"
#include "foundation/Enums.h"
#include "foundation/EventChannel.h"

namespace pomerel {

class Board;
struct PlayLogRecord;

// The books of the level screen: everything an attempt changes outside the board, kept from the
// board's events and its result.  The stock of a booster is taken when the board places it and the
// stock of an action item when the board uses it; a win stores the stage record, raises the reached
// level, keeps the attempt's replay beside a record it beats and starts the account sync; every
// finished attempt is sent to the play log.  The board itself
// reads and writes no player data, so the simulator and the tests need none.
class LevelBooks {
public:
    // Keeps the books of `board` from now on (the board must outlive the next Attach or Detach).
    // Attach before the board starts and before the screen listens, so the stock is taken before
    // the screen shows it.  The last `freeBoosts` of the attempt's boosters were won by a video and
    // take no stored piece.
    void Attach(Board& board, size_t freeBoosts = 0);
    void Detach();

    // The stars this win earned beyond the level's stored record (0 before a win).
    int EarnStarCount() const { return earnStarCount_; }
    // The attempt's result as the board last reported it.
    const AttemptResult& LastResult() const { return last_; }

    // Sends the play log of the board's attempt as it stands (a win, a loss, or a restart); nothing
    // in editing mode or without the player's consent to data processing.
    void SendPlayLog(const Board& board, bool isWin) const;

    // The play log goes out through this (tests replace it).
    static std::function<void(const PlayLogRecord&)>& PlayLogSender();

private:
    void OnEnd(const Board& board, const AttemptResult& result);
    static void TakeStock(UserItemType type, int level);

    std::vector<Subscription> subscriptions_;
    AttemptResult last_;
    // MD5 of the level text the board plays, for its replay.
    std::string levelMd5_;
    int earnStarCount_ = 0;
};

}  // namespace pomerel

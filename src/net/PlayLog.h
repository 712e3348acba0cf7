#pragma once

#include <string>

namespace pomerel {

// One finished attempt at a level, as the play log reports it.  The level screen fills it from the
// level manager, the score and the player data.
struct PlayLogRecord {
    int stage = 0;
    int score = 0;
    int moved = 0;
    int moveLeft = 0;
    int extraMove = 0;
    int boostRocket = 0;
    int boostBomb = 0;
    int boostRainbow = 0;
    int actionHammer = 0;
    int actionRocketH = 0;
    int actionRocketV = 0;
    int actionShuffle = 0;
    bool isWin = false;
    int winCount = 0;
    std::string abGroup;  // the remote A/B group label
};

// Sends the record to "{0}/Analytics/play_log" (time-out 60 s); the answer is not read.  The caller
// skips it in editing mode.
void SendPlayLog(const PlayLogRecord& record);

}  // namespace pomerel

/*
 * Keeps the reward table and decides when a bonus is due and which day it is, with the progress
 * held in GameData. IsDue comes first, since Open advances the cycle without checking the time.
 */
#include "screens/meta/DailyBonus.h"

#include "data/GameData.h"
#include "foundation/Log.h"

namespace pomerel {

namespace {
constexpr int64_t kDay = 24 * 60 * 60;
}

const std::array<DailyBonus::Reward, 7>& DailyBonus::Cycle() {
    static const std::array<Reward, 7> cycle = {{
        {ChestItemType::Coin, 10, "Coin10", "Coin10x2"},
        {ChestItemType::BooostRocket, 1, "Rocket1", "Rocket2"},
        {ChestItemType::Coin, 30, "Coin30", "Coin30x2"},
        {ChestItemType::BoostBomb, 1, "Bomb1", "Bomb2"},
        {ChestItemType::BoostRainbow, 1, "Disk1", "Disk2"},
        {ChestItemType::Coin, 50, "Coin50", "Coin50x2"},
        {ChestItemType::Coin, 200, "Coin200", "Coin200x2"},
    }};
    return cycle;
}

bool DailyBonus::IsDue() {
    auto& data = GameData::Instance();
    const int64_t left = data.DailyBonusTime();
    // This branch writes as well as reads: with 90000 s left, over the 86400 of a day, the wait is
    // shortened and the answer is no.
    if (left > kDay) {
        Log::Error(Log::Text("The daily bonus was due in ", left, " s: the clock was set back; due in a day now"));
        data.AddDailyBonusTimeADay();
        return false;
    }
    return left <= 0;
}

int DailyBonus::Open() {
    auto& data = GameData::Instance();
    const int stored = data.DailyBonusDay();
    // A stored 0 gives day 1, 6 gives 7, and 7 or a value out of range starts again at 1.
    const int day = stored >= 7 || stored < 0 ? 1 : stored + 1;
    data.SetDailyBonusDay(day);
    data.AddDailyBonusTimeADay();
    return day;
}

}  // namespace pomerel

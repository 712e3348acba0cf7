// The daily bonus over the days that matter, on a real settings file with a clock we set.
#include <gtest/gtest.h>

#include <chrono>

#include "../data/SqliteFixture.h"
#include "data/GameData.h"
#include "data/SettingKeys.h"
#include "foundation/Log.h"
#include "screens/meta/DailyBonus.h"
#include "screens/meta/DailyBonusPopup.h"
#include "screens/meta/PrefabPool.h"

namespace pomerel::test {
namespace {

using namespace std::chrono_literals;

// The game reads its time through a function that returns now, so a test passes days by adding to
// that field. Take plays one visit to the title: it opens the popup only when a bonus is due.
class DailyBonusTest : public SqliteFixture {
protected:
    void SetUp() override {
        SqliteFixture::SetUp();
        // 56 years of 365 days after the epoch: a whole number of days, and far enough from zero
        // that setting the clock back a week stays well above it.
        now = GameData::Clock::time_point{} + std::chrono::hours(24 * 365 * 56);
        GameData::Instance().SetClock([this] { return now; });
        PrefabPool::Instance().Register("POPUP_DAILY_BONUS", [] { return std::make_unique<DailyBonusPopup>(); });
    }
    // The clock function refers to this fixture and must not outlive it.
    void TearDown() override { GameData::Instance().SetClock(nullptr); }

    // Opens the popup as the title does when the bonus is due, claims, closes; the day it showed.
    int Take() {
        // The days of the cycle count from 1, so 0 is free to mean that nothing was due.
        if (!DailyBonus::IsDue()) return 0;
        auto* popup = KelPopup::Create<DailyBonusPopup>("POPUP_DAILY_BONUS", parent);
        popup->OnClickClaim();
        popup->OnClickClose();
        popup->OnClickClose();  // a second close credits nothing more
        return popup->Day();
    }

    GameData::Clock::time_point now;
    Node parent;
};

TEST_F(DailyBonusTest, TheCycleOverFirstDayNextDayGapsAndTheClockSetBack) {
    auto& data = GameData::Instance();
    struct Step {
        const char* what;
        std::chrono::hours advance;
        int day;  // 0: not due
        int coins, rockets, bombs, rainbows;
    };
    // The expected figures are offsets from what the player starts with, so the starting stock
    // does not matter.
    const int c0 = data.Coin(), r0 = data.ItemRocket(), b0 = data.ItemBomb(), w0 = data.ItemRainbow();
    // The columns are running totals, not the day's prize: coins grow by 10, 30, 50 and 200 on
    // days 1, 3, 6 and 7, then by 10 again, 300 in all. After the clock goes back, one day of
    // waiting is enough although the last claim still lies in the future, so the visit that found
    // the clock set back must have moved the stored time.
    const std::vector<Step> steps = {
        {"first day", 0h, 1, c0 + 10, r0, b0, w0},
        {"the same day again", 5h, 0, c0 + 10, r0, b0, w0},
        {"next day", 19h, 2, c0 + 10, r0 + 1, b0, w0},
        {"a gap of several days keeps the cycle", 24h * 5, 3, c0 + 40, r0 + 1, b0, w0},
        {"the clock set back a week", -24h * 7, 0, c0 + 40, r0 + 1, b0, w0},
        {"a day after the clock went back", 24h, 4, c0 + 40, r0 + 1, b0 + 1, w0},
        {"day five", 24h, 5, c0 + 40, r0 + 1, b0 + 1, w0 + 1},
        {"day six", 24h, 6, c0 + 90, r0 + 1, b0 + 1, w0 + 1},
        {"day seven", 24h, 7, c0 + 290, r0 + 1, b0 + 1, w0 + 1},
        {"day seven is followed by day one", 24h, 1, c0 + 300, r0 + 1, b0 + 1, w0 + 1},
    };
    LogCapture log;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        now += step.advance;
        EXPECT_EQ(Take(), step.day);
        EXPECT_EQ(data.Coin(), step.coins);
        EXPECT_EQ(data.ItemRocket(), step.rockets);
        EXPECT_EQ(data.ItemBomb(), step.bombs);
        EXPECT_EQ(data.ItemRainbow(), step.rainbows);
        // Reopening after each step means the next one works from what was saved, not from what is
        // in memory.
        Reopen();  // every opening is kept in the settings file
    }
    EXPECT_TRUE(log.Contains("the clock was set back"));
    EXPECT_FALSE(log.Contains("No animation state")) << "every day's claim has its animation";
}

TEST_F(DailyBonusTest, AnUnreadableTimeIsDueAndAFailedVideoDoublesNothing) {
    // This is no time at all; the bonus must then be due rather than blocked for good.
    store->SetString(SettingKeys::DAILY_BONUS_TIME, "soon");
    ASSERT_TRUE(DailyBonus::IsDue());
    // Six was the last day taken, so the popup must show day 7 with its 200 coins.
    store->SetInt(SettingKeys::DAILY_BONUS_DAY, 6);
    auto& data = GameData::Instance();
    const int coins = data.Coin();
    auto* popup = KelPopup::Create<DailyBonusPopup>("POPUP_DAILY_BONUS", parent);
    ASSERT_EQ(popup->Day(), 7);
    popup->OnClickDouble();  // no video can play here: nothing doubled, the day still to claim
    EXPECT_EQ(popup->Value(), 200);
    popup->OnClickRewardAds();
    popup->OnClickClaim();
    popup->OnClickClose();
    // Exactly one single prize, after both video buttons and the claim.
    EXPECT_EQ(data.Coin(), coins + 200);
    // The claim has replaced the unreadable time with a real one.
    EXPECT_FALSE(DailyBonus::IsDue());
}

}  // namespace
}  // namespace pomerel::test

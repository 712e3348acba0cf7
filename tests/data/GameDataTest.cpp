/*
 * Checks a player's saved state from both sides: values set through GameData are read back raw
 * from the key store, and raw values, malformed ones included, are put into the store and read
 * through GameData. That covers defaults, clamping, the counters that add up changes, the change
 * events, the daily bonus clock and the stage records. The fixture supplies the store, while
 * GameData is one instance for the process, whose stage records stay in memory when their key is
 * deleted. Where a default depends on the country, the locale variables are pinned for the test
 * and restored afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "SqliteFixture.h"
#include "data/GameData.h"
#include "data/SettingKeys.h"

namespace pomerel {
namespace {

using K = SettingKeys;

class GameDataTest : public test::SqliteFixture {
  protected:
    GameData& Data() { return GameData::Instance(); }
    // Reads past GameData. An absent key shows up as -999999, which none of the tests expects, so
    // it cannot pass for a stored 0.
    int Stored(std::string_view key) { return store->GetInt(key, -999999); }
};

// Points the process locale at one country for a test and puts the variables back afterwards.
class CountryLocale {
  public:
    // LC_ALL takes precedence over the other two variables; those are removed as well, so that no
    // setting of the machine shows through.
    explicit CountryLocale(const char* locale) {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            // The text getenv returns belongs to the environment and may change with it, so it is
            // copied before unsetenv. nullopt keeps a variable that was absent apart from one set
            // to an empty text.
            const char* old = std::getenv(name);
            saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
            unsetenv(name);
        }
        setenv("LC_ALL", locale, 1);
    }
    ~CountryLocale() {
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name, value->c_str(), 1);
            else
                unsetenv(name);
        }
    }

  private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_F(GameDataTest, AFreshInstallReadsTheDefaults) {
    // The consent default follows the country: with en_US the last row reads 1, with a German
    // locale it would read 0.
    CountryLocale locale("en_US.UTF-8");
    const struct {
        const char* name;
        std::function<int()> read;
        int expected;
    } cases[] = {
        {"Coin", [&] { return Data().Coin(); }, 200},
        {"CoinDiff", [&] { return Data().CoinDiff(); }, 0},
        {"ItemHammer", [&] { return Data().ItemHammer(); }, 3},
        {"ItemHorizontal", [&] { return Data().ItemHorizontal(); }, 3},
        {"ItemVertical", [&] { return Data().ItemVertical(); }, 3},
        {"ItemShuffle", [&] { return Data().ItemShuffle(); }, 3},
        {"ItemRocket", [&] { return Data().ItemRocket(); }, 3},
        {"ItemBomb", [&] { return Data().ItemBomb(); }, 3},
        {"ItemRainbow", [&] { return Data().ItemRainbow(); }, 3},
        {"ItemHammerDiff", [&] { return Data().ItemHammerDiff(); }, 0},
        {"ItemRainbowDiff", [&] { return Data().ItemRainbowDiff(); }, 0},
        {"Level", [&] { return Data().Level(); }, 1},
        {"ChestUsed", [&] { return Data().ChestUsed(); }, 0},
        {"ChestStarCount", [&] { return Data().ChestStarCount(); }, 0},
        {"UserId", [&] { return Data().UserId(); }, 0},
        {"DailyBonusDay", [&] { return Data().DailyBonusDay(); }, 0},
        {"IsMusicOn", [&] { return int{Data().IsMusicOn()}; }, 1},
        {"IsSoundFxOn", [&] { return int{Data().IsSoundFxOn()}; }, 1},
        {"IsVibrationOn", [&] { return int{Data().IsVibrationOn()}; }, 1},
        {"IsNotificationOn", [&] { return int{Data().IsNotificationOn()}; }, 0},
        {"IsAdsFree", [&] { return int{Data().IsAdsFree()}; }, 0},
        {"HasBeginnersBundle", [&] { return int{Data().HasBeginnersBundle()}; }, 0},
        {"IsGDPRAccept", [&] { return int{Data().IsGDPRAccept()}; }, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(c.read(), c.expected) << c.name;
    EXPECT_EQ(Data().isEditing, false);
    EXPECT_EQ(Data().screenRate, 1.0f);
}

TEST_F(GameDataTest, CoinsAreNeverStoredBelowZeroButTheDiffMovesByTheRequest) {
    store->SetInt(K::COIN, 50);
    int raised = 0;
    auto subscription = GameData::OnCoinValueChanged.Subscribe([&] { ++raised; });
    // The balance stops at 0, yet the diff takes the full step asked for: -20 - 50 = -70.
    Data().SetCoin(-20);
    EXPECT_EQ(Stored(K::COIN), 0);
    EXPECT_EQ(Stored(K::COIN_DIFF), -70);
    EXPECT_EQ(raised, 1);
    Data().SetCoin(Data().Coin() + 100);  // a purchase of 100
    EXPECT_EQ(Data().Coin(), 100);
    EXPECT_EQ(Data().CoinDiff(), 30);
    EXPECT_EQ(raised, 2);
    Data().SetCoinDiff(0);  // a server answer was applied
    EXPECT_EQ(Stored(K::COIN_DIFF), 0);
    EXPECT_EQ(raised, 2);
}

TEST_F(GameDataTest, EveryItemStockHasItsOwnKeyAndDiffCounter) {
    const struct {
        UserItemType type;
        std::string_view key, diffKey;
        std::function<void(int)> set;
        std::function<int()> diff;
    } cases[] = {
        {UserItemType::Hammer, K::ITEM_HAMMER, K::ITEM_HAMMER_DIFF, [&](int v) { Data().SetItemHammer(v); },
         [&] { return Data().ItemHammerDiff(); }},
        {UserItemType::Horizontal, K::ITEM_HORIZONTAL, K::ITEM_HORIZONTAL_DIFF,
         [&](int v) { Data().SetItemHorizontal(v); }, [&] { return Data().ItemHorizontalDiff(); }},
        {UserItemType::Vertical, K::ITEM_VERTICAL, K::ITEM_VERTICAL_DIFF,
         [&](int v) { Data().SetItemVertical(v); }, [&] { return Data().ItemVerticalDiff(); }},
        {UserItemType::Shuffle, K::ITEM_SHUFFLE, K::ITEM_SHUFFLE_DIFF,
         [&](int v) { Data().SetItemShuffle(v); }, [&] { return Data().ItemShuffleDiff(); }},
        {UserItemType::BoostRocket, K::ITEM_ROCKET, K::ITEM_ROCKET_DIFF,
         [&](int v) { Data().SetItemRocket(v); }, [&] { return Data().ItemRocketDiff(); }},
        {UserItemType::BoostBomb, K::ITEM_BOMB, K::ITEM_BOMB_DIFF, [&](int v) { Data().SetItemBomb(v); },
         [&] { return Data().ItemBombDiff(); }},
        {UserItemType::BoostRainbow, K::ITEM_RAINBOW, K::ITEM_RAINBOW_DIFF,
         [&](int v) { Data().SetItemRainbow(v); }, [&] { return Data().ItemRainbowDiff(); }},
    };
    for (const auto& c : cases) {
        store->DeleteAll();
        c.set(5);  // 3 -> 5
        c.set(4);  // 5 -> 4
        EXPECT_EQ(Stored(c.key), 4) << c.key;
        EXPECT_EQ(Stored(c.diffKey), 1) << c.key;
        EXPECT_EQ(c.diff(), 1) << c.key;
        // From 4 to -2 is a step of -6, so the diff goes from 1 to -5. SetItemCount and ItemDiff
        // reach the same values as the accessors named after the item.
        Data().SetItemCount(c.type, -2);  // stocks are stored unclamped
        EXPECT_EQ(Data().ItemCount(c.type), -2) << c.key;
        EXPECT_EQ(Data().ItemDiff(c.type), -5) << c.key;
        // No other stock moved.
        for (const auto& other : cases) {
            if (other.key != c.key) {
                EXPECT_FALSE(store->HasKey(other.key)) << c.key << " touched " << other.key;
            }
        }
    }
    Data().SetItemCount(UserItemType::None, 9);
    EXPECT_EQ(Data().ItemCount(UserItemType::None), 0);
}

TEST_F(GameDataTest, ClampedValues) {
    // Checked in the store, as the limits apply on writing. Level stops at 2001; ChestUsed has a
    // floor of 0 and takes 30 as it is; DailyBonusDay runs from 0 to 6 and a larger day starts
    // over at 0. That is not modulo 7, as 12 would then give 5.
    const struct {
        const char* name;
        std::function<void()> write;
        std::string_view key;
        int stored;
    } cases[] = {
        {"Level 2500", [&] { Data().SetLevel(2500); }, K::LEVEL, 2001},
        {"Level 2001", [&] { Data().SetLevel(2001); }, K::LEVEL, 2001},
        {"Level 17", [&] { Data().SetLevel(17); }, K::LEVEL, 17},
        {"ChestUsed -3", [&] { Data().SetChestUsed(-3); }, K::CHEST_USED, 0},
        {"ChestUsed 30", [&] { Data().SetChestUsed(30); }, K::CHEST_USED, 30},
        {"DailyBonusDay 7", [&] { Data().SetDailyBonusDay(7); }, K::DAILY_BONUS_DAY, 0},
        {"DailyBonusDay 6", [&] { Data().SetDailyBonusDay(6); }, K::DAILY_BONUS_DAY, 6},
        {"DailyBonusDay 12", [&] { Data().SetDailyBonusDay(12); }, K::DAILY_BONUS_DAY, 0},
        {"UserId 4711", [&] { Data().SetUserId(4711); }, K::USER_ID, 4711},
    };
    for (const auto& c : cases) {
        c.write();
        EXPECT_EQ(Stored(c.key), c.stored) << c.name;
    }
}

TEST_F(GameDataTest, SwitchesAreOnOnlyWhenTheStoredValueIsOne) {
    // No switch sends -1, so a 0 or 1 seen later proves that the event was raised.
    float music = -1, soundFx = -1;
    auto musicSubscription = GameData::OnMusicVolumeChanged.Subscribe([&](float v) { music = v; });
    auto soundSubscription = GameData::OnSoundFxVolumeChanged.Subscribe([&](float v) { soundFx = v; });
    const struct {
        std::string_view key;
        std::function<bool()> read;
        std::function<void(bool)> write;
        float* volume;
    } cases[] = {
        {K::IS_MUSIC_ON, [&] { return Data().IsMusicOn(); }, [&](bool v) { Data().SetIsMusicOn(v); }, &music},
        {K::IS_SOUND_FX_ON, [&] { return Data().IsSoundFxOn(); }, [&](bool v) { Data().SetIsSoundFxOn(v); },
         &soundFx},
        {K::IS_NOTIFICATION_ON, [&] { return Data().IsNotificationOn(); },
         [&](bool v) { Data().SetIsNotificationOn(v); }, nullptr},
        {K::IS_VIBRATION_ON, [&] { return Data().IsVibrationOn(); },
         [&](bool v) { Data().SetIsVibrationOn(v); }, nullptr},
        {K::HAS_BEGINNERS_BUNDLE, [&] { return Data().HasBeginnersBundle(); },
         [&](bool v) { Data().SetHasBeginnersBundle(v); }, nullptr},
        {K::IS_GDPR_ACCEPT, [&] { return Data().IsGDPRAccept(); }, [&](bool v) { Data().SetIsGDPRAccept(v); },
         nullptr},
    };
    for (const auto& c : cases) {
        c.write(false);
        EXPECT_EQ(Stored(c.key), 0) << c.key;
        EXPECT_FALSE(c.read()) << c.key;
        if (c.volume) {
            EXPECT_EQ(*c.volume, 0.0f) << c.key;
        }
        c.write(true);
        EXPECT_EQ(Stored(c.key), 1) << c.key;
        EXPECT_TRUE(c.read()) << c.key;
        if (c.volume) {
            EXPECT_EQ(*c.volume, 1.0f) << c.key;
        }
        // Written past the setter: 2 must not be taken for on, as a plain test against zero would
        // do.
        store->SetInt(c.key, 2);
        EXPECT_FALSE(c.read()) << c.key << " holding 2";
    }
    EXPECT_EQ(K::IS_NOTIFICATION_ON, "isNotificationOn");
}

TEST_F(GameDataTest, AdsFreeIsTheExactMarker123) {
    int removed = 0;
    auto subscription = GameData::OnAdsRemoved.Subscribe([&] { ++removed; });
    // 18 is what switching the feature off writes, and 122 and 124 are the neighbours of the
    // marker, so reading any non-zero number as ads-free would fail here.
    for (int marker : {0, 1, 18, 122, 124}) {
        store->SetInt(K::IS_ADS_FREE, marker);
        EXPECT_FALSE(Data().IsAdsFree()) << marker;
    }
    store->SetInt(K::IS_ADS_FREE, 123);
    EXPECT_TRUE(Data().IsAdsFree());
    Data().SetIsAdsFree(false);
    EXPECT_EQ(Stored(K::IS_ADS_FREE), 18);
    EXPECT_EQ(removed, 0);
    Data().SetIsAdsFree(true);
    EXPECT_EQ(Stored(K::IS_ADS_FREE), 123);
    EXPECT_EQ(removed, 1);
    Reopen();  // flushed, and still there after a restart
    EXPECT_TRUE(Data().IsAdsFree());
}

TEST_F(GameDataTest, ConsentDefaultsByTheLocaleCountryAndAStoredValueWins) {
    // The country is found whatever its case and with or without the encoding suffix; C names no
    // country and counts as outside.
    const struct {
        const char* locale;
        bool inEU;
    } cases[] = {{"de_DE.UTF-8", true}, {"de_de.UTF-8", true},  {"en_US.UTF-8", false},
                 {"fr_FR", true},       {"en_GB.UTF-8", false}, {"C", false}};
    for (const auto& c : cases) {
        CountryLocale locale(c.locale);
        // With the key gone the default is the opposite of inEU. The two stored values then
        // override it in either direction, whatever the locale.
        store->DeleteKey(K::IS_GDPR_ACCEPT);
        EXPECT_EQ(GameData::IsLocaleInEU(), c.inEU) << c.locale;
        EXPECT_EQ(Data().IsGDPRAccept(), !c.inEU) << c.locale;
        store->SetInt(K::IS_GDPR_ACCEPT, 1);
        EXPECT_TRUE(Data().IsGDPRAccept()) << c.locale;
        store->SetInt(K::IS_GDPR_ACCEPT, 0);
        EXPECT_FALSE(Data().IsGDPRAccept()) << c.locale;
    }
}

TEST(GameDataCountries, TheTwentySevenMembersAndNoOthers) {
    int members = 0;
    for (const char* code :
         {"GR", "NL", "DK", "DE", "LV", "RO", "LU", "LT", "MT", "BE", "BG", "SE", "ES", "SK",
          "SI", "IE", "EE", "AT", "IT", "CZ", "HR", "CY", "PT", "PL", "FR", "FI", "HU"}) {
        EXPECT_TRUE(GameData::IsCountryInEU(code)) << code;
        ++members;
    }
    EXPECT_EQ(members, 27);
    for (const char* code : {"at", "Hu"}) EXPECT_TRUE(GameData::IsCountryInEU(code)) << code;
    // The code must match as a whole: D and DEU are refused although DE is a member. EL is refused
    // as well, Greece being listed as GR.
    for (const char* code : {"", "US", "GB", "NO", "CH", "EL", "EU", "DEU", "D", "KR"}) {
        EXPECT_FALSE(GameData::IsCountryInEU(code)) << code;
    }
}

TEST_F(GameDataTest, ChestStarsAreTheStarsOfReachedLevelsLessThoseSpent) {
    Data().SetStage(1, 100, 3, false);
    Data().SetStage(2, 100, 2, false);
    Data().SetStage(3, 100, 1, false);
    Data().SetStage(5, 100, 3, false);  // beyond the reached level: not counted
    // The stars of levels 1 to 4 are 3 + 2 + 1 + 0 = 6. Less 4 used leaves 2; less 10 used gives
    // 0, not -4. The reached level itself counts: at 5 the sum is 9, less 3 is 6. Level 0 or below
    // has no stars.
    const struct {
        int level, chestUsed, expected;
    } cases[] = {{4, 4, 2}, {4, 10, 0}, {4, 0, 6}, {0, 0, 0}, {-3, 0, 0}, {2001, 0, 9}, {5, 3, 6}};
    for (const auto& c : cases) {
        store->SetInt(K::LEVEL, c.level);
        store->SetInt(K::CHEST_USED, c.chestUsed);
        EXPECT_EQ(Data().ChestStarCount(), c.expected) << "level " << c.level << " used " << c.chestUsed;
    }
}

TEST_F(GameDataTest, TheDailyBonusClockCountsTicksSinceYearOne) {
    using namespace std::chrono;
    // Known moments of the tick calendar.
    EXPECT_EQ(GameData::ToTicks(GameData::Clock::time_point{}), 621355968000000000);
    // A tick is 100 ns. From 1970 to 2000 are 10957 days or 946684800 s, that is 9466848000000000
    // ticks on top of the value for 1970.
    EXPECT_EQ(GameData::ToTicks(sys_days{year{2000} / 1 / 1}), 630822816000000000);

    // 123456789 ns is 1234567.89 ticks, so the moment does not fall on a whole tick. A day is a
    // whole number of ticks, so the time left still comes to exactly 86400 s.
    const GameData::Clock::time_point now =
        sys_days{year{2026} / 12 / 23} + hours(6) + nanoseconds(123456789);
    Data().SetClock([now] { return now; });
    EXPECT_EQ(Data().DailyBonusTime(), 0);  // absent: due now

    Data().AddDailyBonusTimeADay();
    EXPECT_EQ(store->GetString(K::DAILY_BONUS_TIME, ""), std::to_string(GameData::ToTicks(now + hours(24))));
    EXPECT_EQ(Data().DailyBonusTime(), 86400);
    Data().SetClock([now] { return now + hours(23) + milliseconds(1500); });
    EXPECT_EQ(Data().DailyBonusTime(), 3598);  // 3598.5 s truncated
    Data().SetClock([now] { return now + hours(25) + milliseconds(500); });
    EXPECT_EQ(Data().DailyBonusTime(), -3600);  // -3600.5 s truncated towards zero
    // The instance outlives the test, so the fixed clock is taken away again; the cases below do
    // not depend on the exact time.
    Data().SetClock(nullptr);

    // Stored texts that are not a moment of the calendar.
    const struct {
        const char* text;
        bool due;
    } cases[] = {{"garbage", true},
                 {"", true},
                 {"12 ", true},
                 {"-5", true},
                 {"99999999999999999999", true},
                 {"9223372036854775807", false}};
    for (const auto& c : cases) {
        store->SetString(K::DAILY_BONUS_TIME, c.text);
        // The largest signed 64-bit number parses and lies far in the future, so the bonus is not
        // due; the row before it has one digit more, does not fit into 64 bits and counts as due.
        EXPECT_EQ(Data().DailyBonusTime() <= 0, c.due) << c.text;
    }
}

TEST_F(GameDataTest, ADayAfterTheBonusOnTheRealClock) {
    Data().AddDailyBonusTimeADay();
    const int64_t left = Data().DailyBonusTime();
    // The real clock may move on between the two calls; any part of a second gone truncates the
    // rest to 86399.
    EXPECT_TRUE(left == 86400 || left == 86399) << left;
}

TEST_F(GameDataTest, ValuesThatDoNotParseReadAsDefaults) {
    store->SetString(K::COIN, "lots");
    // Stored as a text, so even a readable 7 is not taken as a number and the default 1 is
    // returned.
    store->SetString(K::LEVEL, "7");
    store->SetInt(K::USER_STAGE, 5);
    EXPECT_EQ(Data().Coin(), 200);
    EXPECT_EQ(Data().Level(), 1);
    EXPECT_EQ(Data().GetStageScore(1), 0);  // the stage record started empty and was grown
    EXPECT_EQ(Data().GetUserStage().Count(), 2001);
}

TEST_F(GameDataTest, CountersSaturateInsteadOfOverflowing) {
    // One below the maximum: a step of +10 must stop at the maximum instead of wrapping to a
    // negative number.
    store->SetInt(K::COIN_DIFF, std::numeric_limits<int>::max() - 1);
    Data().SetCoin(Data().Coin() + 10);
    EXPECT_EQ(Data().CoinDiff(), std::numeric_limits<int>::max());
    store->SetInt(K::ITEM_BOMB, std::numeric_limits<int>::max());
    store->SetInt(K::ITEM_BOMB_DIFF, std::numeric_limits<int>::min());
    // The step from the largest to the smallest int does not itself fit an int, and the diff
    // already stands at the minimum, so both the subtraction and the addition must be kept from
    // overflowing.
    Data().SetItemBomb(std::numeric_limits<int>::min());
    EXPECT_EQ(Data().ItemBombDiff(), std::numeric_limits<int>::min());
}

TEST_F(GameDataTest, AnotherAccountRemovesItsProgressKeysOnly) {
    Data().SetCoin(500);
    Data().SetLevel(40);
    Data().SetChestUsed(30);
    Data().SetItemHammer(9);
    Data().SetStage(3, 900, 2, true);
    Data().DeleteAccountKeys();
    for (std::string_view key : {K::USER_STAGE, K::LEVEL, K::COIN, K::COIN_DIFF, K::CHEST_USED}) {
        EXPECT_FALSE(store->HasKey(key)) << key;
    }
    EXPECT_EQ(Data().ItemHammer(), 9);
    EXPECT_TRUE(store->HasKey(K::DIRTY_STAGE));
    // The records in memory stay and are written back at their next save.
    EXPECT_EQ(Data().GetStageScore(3), 900);
    Data().SetStage(4, 100, 1, false);
    // Scores are listed from level 1: 0, 0, 900, 100, 0. Saving level 4 wrote the whole record, so
    // the 900 of level 3 is back in the store too.
    EXPECT_NE(store->GetString(K::USER_STAGE, "").find("[0,0,900,100,0"), std::string::npos);
}

}  // namespace
}  // namespace pomerel

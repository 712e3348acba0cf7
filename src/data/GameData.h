#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "data/DirtyStage.h"
#include "data/UserStage.h"
#include "foundation/Enums.h"
#include "foundation/EventChannel.h"
#include "foundation/KelSingleton.h"

namespace pomerel {

// Everything the player keeps between launches: coins, the seven item stocks, level progress, the
// treasure chest, switches, consent, the ad-free flag, the server user id, the daily-bonus clock and
// the per-level records.  Every value lives in the stored settings (SettingsStore::Current()) and is
// read from there on every call, so a change made elsewhere (the server merge, a reset) is seen at
// once; only the two stage records are held in memory.
//
// Coins and item stocks carry a diff counter: the net change made on this device since the last
// exchange with the server.  SetCoin(v) and SetItemHammer(v) ... move it by (v - previous value);
// SetCoinDiff(0) and friends reset it once a server answer has been applied.
class GameData : public KelSingleton<GameData> {
public:
    using Clock = std::chrono::system_clock;

    // Raised after every write of the coin count.
    static inline EventChannel<> OnCoinValueChanged;
    // Raised with 1.0 or 0.0 when music or sound effects are switched on or off; the music and
    // effects players listen and set their volume.
    static inline EventChannel<float> OnMusicVolumeChanged;
    static inline EventChannel<float> OnSoundFxVolumeChanged;
    // Raised when the player becomes ad-free; the ad service removes the banner at once.
    static inline EventChannel<> OnAdsRemoved;
    // Raised with the new value whenever the player gives or withdraws consent to data processing.
    static inline EventChannel<bool> OnGDPRAcceptChanged;

    // Not stored.
    bool isEditing = false;              // the level editor owns the play screen
    float screenRate = 1.0f;             // banner-height factor of the game, map and pause screens
    Clock::time_point specialOfferTime;  // end of the special-offer countdown (creation + 2 hours)
    // The end of the offer the player last bought; while it is the running one the shop does not
    // open the offer over itself (a restarted offer is new and offered again).
    Clock::time_point specialOfferBought{};

    // Coins: default 200, never stored below 0.  The diff moves by the requested change.
    int Coin() const;
    void SetCoin(int value);
    int CoinDiff() const;
    void SetCoinDiff(int value);

    // Item stocks: default 3 each, stored unclamped; each write moves its diff counter.
    int ItemHammer() const;
    void SetItemHammer(int value);
    int ItemHorizontal() const;
    void SetItemHorizontal(int value);
    int ItemVertical() const;
    void SetItemVertical(int value);
    int ItemShuffle() const;
    void SetItemShuffle(int value);
    int ItemRocket() const;
    void SetItemRocket(int value);
    int ItemBomb() const;
    void SetItemBomb(int value);
    int ItemRainbow() const;
    void SetItemRainbow(int value);

    int ItemHammerDiff() const;
    void SetItemHammerDiff(int value);
    int ItemHorizontalDiff() const;
    void SetItemHorizontalDiff(int value);
    int ItemVerticalDiff() const;
    void SetItemVerticalDiff(int value);
    int ItemShuffleDiff() const;
    void SetItemShuffleDiff(int value);
    int ItemRocketDiff() const;
    void SetItemRocketDiff(int value);
    int ItemBombDiff() const;
    void SetItemBombDiff(int value);
    int ItemRainbowDiff() const;
    void SetItemRainbowDiff(int value);

    // The same stocks by kind (Hammer ... BoostRainbow); None reads 0 and ignores writes.
    int ItemCount(UserItemType type) const;
    void SetItemCount(UserItemType type, int value);
    // A reward of the chest or the daily bonus: `amount` coins, or that many of the item or booster.
    void Credit(ChestItemType type, int amount);
    int ItemDiff(UserItemType type) const;
    void SetItemDiff(UserItemType type, int value);

    // The highest unlocked level (the next one to beat): default 1, never stored above 2001.
    int Level() const;
    void SetLevel(int value);

    // Stars already spent on treasure chests: default 0, never stored below 0.
    int ChestUsed() const;
    void SetChestUsed(int value);
    // Stars of levels 1 ... Level() minus ChestUsed(), never below 0.
    int ChestStarCount() const;

    // Account number given by the server; 0 = never logged in.
    int UserId() const;
    void SetUserId(int value);

    // Ad-free only when the stored marker is exactly 123; clearing stores 18.  Either write flushes
    // the store; becoming ad-free raises OnAdsRemoved.
    bool IsAdsFree() const;
    void SetIsAdsFree(bool value);

    // Privacy consent; absent, it is given outside the EU and missing inside.
    bool IsGDPRAccept() const;
    void SetIsGDPRAccept(bool value);
    // Whether the device locale's country is one of the 27 EU members (asked anew on every call).
    static bool IsLocaleInEU();
    static bool IsCountryInEU(std::string_view countryCode);

    // A store purchase granted as one change: the coins and each of the seven item stocks with their
    // diff counters, the beginner's-bundle and ad-free marks, the product's purchase counter (stored
    // under `counterKey`, the product id) and the purchase's own mark (`grantKey`, from its
    // transaction id), so that a purchase is never granted twice, nor half.  False, with nothing
    // written, when `grantKey` is already stored.
    struct PurchaseGrant {
        int coins = 0;
        int items = 0;  // of each of the seven stocks
        bool beginnersBundle = false;
        bool adsFree = false;
        std::string counterKey;
        std::string grantKey;
    };
    bool GrantPurchase(const PurchaseGrant& grant);

    bool HasBeginnersBundle() const;
    void SetHasBeginnersBundle(bool value);

    // Switches.  Music and sound effects also raise their volume channel.
    bool IsMusicOn() const;
    void SetIsMusicOn(bool value);
    bool IsSoundFxOn() const;
    void SetIsSoundFxOn(bool value);
    bool IsNotificationOn() const;
    void SetIsNotificationOn(bool value);
    bool IsVibrationOn() const;
    void SetIsVibrationOn(bool value);

    // Whole seconds until the daily bonus is due (0 or less: due now).  With no stored moment it
    // is 0; a stored moment that is not a number counts as year 1, so the bonus is due.
    int64_t DailyBonusTime() const;
    // Makes the next daily bonus due 24 hours from now.
    void AddDailyBonusTimeADay();
    // Day of the seven-day cycle: stored when below 7, else 0 is stored.
    int DailyBonusDay() const;
    void SetDailyBonusDay(int value);

    // Stage records.  Level numbers start at 1; a level beyond the lists reads 0.
    int GetStageScore(int level) const;
    int GetStageStar(int level) const;
    int GetStageWinCount(int level) const;
    // Records a win: keeps the best score and stars, counts the win, saves, and when `isDirty`
    // lists the level for upload with its new best values.  A level beyond the lists does nothing.
    void SetStage(int level, int score, int star, bool isDirty);
    std::string GetStagesJson() const;
    // MD5 of GetStagesJson(): 32 lower-case hexadecimal digits.
    std::string GetStageMD5() const;
    DirtyStage& GetDirtyStages() { return dirtyStage; }
    std::string GetDirtyStagesJson() const;
    void ClearDirtyStages();
    // The replay of a level's best record, kept (under "STAGE_REPLAYS") until it is uploaded; a new
    // one replaces the level's old one.  The text is a replay object naming its level.
    void SetStageReplay(int level, const std::string& replayText);
    const std::map<int, std::string>& GetStageReplays() const { return stageReplays; }
    // Forgets the uploaded replays: each level whose kept text is still the one sent.
    void ForgetStageReplays(const std::map<int, std::string>& sent);

    // For the server merge: the record itself (change it, then SaveStages()), and the usual merge
    // of a server record, position by position: the higher score, stars and win count of the two
    // are kept, the record is saved and the dirty list cleared.
    UserStage& GetUserStage() { return userStage; }
    void SaveStages() const { userStage.Save(); }
    void MergeServerStages(const UserStage& server);

    // Removes what belongs to the previous account when the player logs into another social
    // account: "USER_STAGE", "LEVEL", "COIN", "COIN_DIFF", "CHEST_USED".  The records in memory
    // stay and are written back at their next save.
    void DeleteAccountKeys();

    // The daily-bonus clock counts 100-nanosecond ticks since 0001-01-01 00:00 UTC.
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    static int64_t ToTicks(Clock::time_point time);
    Clock::time_point Now() const { return clock_(); }
    // Tests pin the wall clock; nullptr goes back to the system clock.
    void SetClock(std::function<Clock::time_point()> clock);

private:
    friend class KelSingleton<GameData>;
    GameData();

    void LoadStages();

    void SaveStageReplays() const;

    UserStage userStage;
    DirtyStage dirtyStage;
    std::map<int, std::string> stageReplays;  // level -> replay text
    std::function<Clock::time_point()> clock_;
};

}  // namespace pomerel

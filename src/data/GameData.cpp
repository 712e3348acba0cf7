/*
 * Reads and writes the player's values straight through the settings store, each getter supplying
 * the default for a key that is absent. Small helpers carry the shared rules: flags are ints
 * compared with 1, counts saturate at the int limits, and a table maps each item kind to its stock
 * and diff keys. Setters that screens or sound react to write first and raise their channel
 * afterwards, so a listener that reads back sees the new value. Purchases bypass the single
 * setters and go out as one batch, while the time-based values all take their moment from a
 * replaceable clock.
 */
#include "data/GameData.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

#include "data/SettingKeys.h"
#include "device/KelMisc.h"
#include "device/KelNative.h"
#include "foundation/Define.h"
#include "foundation/SettingsStore.h"

namespace pomerel {

namespace {

// Asks for the current store on every call instead of keeping a reference, so a store that is
// swapped is used from the next read on.
SettingsStore& Settings() {
    return SettingsStore::Current();
}

int ReadInt(std::string_view key, int defaultValue) {
    return Settings().GetInt(key, defaultValue);
}
void WriteInt(std::string_view key, int value) {
    Settings().SetInt(key, value);
}
// Only a stored 1 reads as true; a stored 2 or -1 is false. The default is an int too, 1 for a
// switch that starts on and 0 for one that starts off.
bool ReadFlag(std::string_view key, int defaultValue) {
    return ReadInt(key, defaultValue) == 1;
}
void WriteFlag(std::string_view key, bool value) {
    WriteInt(key, value ? 1 : 0);
}

// Sums and differences of stored counts saturate instead of overflowing.
int Saturate(int64_t value) {
    // Callers must widen to 64 bits before adding, as in int64_t{a} + b; a sum already made in int
    // would have overflowed before it got here.
    return static_cast<int>(
        std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Ties one item kind to the key of its stock and the key of its diff counter, so that both are
// always picked together.
struct ItemKeys {
    UserItemType type;
    std::string_view stock;
    std::string_view diff;
};

constexpr std::array<ItemKeys, 7> itemKeys{{
    {UserItemType::Hammer, SettingKeys::ITEM_HAMMER, SettingKeys::ITEM_HAMMER_DIFF},
    {UserItemType::Horizontal, SettingKeys::ITEM_HORIZONTAL, SettingKeys::ITEM_HORIZONTAL_DIFF},
    {UserItemType::Vertical, SettingKeys::ITEM_VERTICAL, SettingKeys::ITEM_VERTICAL_DIFF},
    {UserItemType::Shuffle, SettingKeys::ITEM_SHUFFLE, SettingKeys::ITEM_SHUFFLE_DIFF},
    {UserItemType::BoostRocket, SettingKeys::ITEM_ROCKET, SettingKeys::ITEM_ROCKET_DIFF},
    {UserItemType::BoostBomb, SettingKeys::ITEM_BOMB, SettingKeys::ITEM_BOMB_DIFF},
    {UserItemType::BoostRainbow, SettingKeys::ITEM_RAINBOW, SettingKeys::ITEM_RAINBOW_DIFF},
}};

// Returns null for a kind without a row, such as None. ReadItem and WriteItem dereference the
// result unchecked, so a caller with an arbitrary kind must test it first, as ItemCount and
// SetItemCount do.
const ItemKeys* KeysOf(UserItemType type) {
    for (const auto& keys : itemKeys) {
        if (keys.type == type) return &keys;
    }
    return nullptr;
}

// Reading and writing share this default: the first write on an empty store measures its change
// from 3, so setting 5 gives a diff of 2.
constexpr int defaultItemCount = 3;

int ReadItem(UserItemType type) {
    return ReadInt(KeysOf(type)->stock, defaultItemCount);
}

// Stores a stock and moves its diff counter by the requested change.
void WriteCounted(std::string_view key, std::string_view diffKey, int defaultValue, int value, int stored) {
    // The change is measured from the stock still stored, so this read has to come before the
    // write below.
    const int previous = ReadInt(key, defaultValue);
    // The diff follows the requested value, not the stored one. With 50 coins and a diff of 0, a
    // request for -10 stores 0 coins but a diff of -60.
    const int diff = Saturate(int64_t{ReadInt(diffKey, 0)} + value - previous);
    // Together, so that a crash never leaves a change the server would not hear of.
    Settings().SetInts({{key, stored}, {diffKey, diff}});
}

void WriteItem(UserItemType type, int value) {
    const ItemKeys* keys = KeysOf(type);
    WriteCounted(keys->stock, keys->diff, defaultItemCount, value, value);
}

// IsAdsFree compares with exactly this number, so changing it would make marks already stored read
// as not ad-free.
constexpr int adsFreeMarker = 123;
constexpr int adsShownMarker = 18;

// The 27 member countries, compared exactly after upper-casing.
constexpr std::array<std::string_view, 27> euCountries{"GR", "NL", "DK", "DE", "LV", "RO", "LU", "LT", "MT",
                                                       "BE", "BG", "SE", "ES", "SK", "SI", "IE", "EE", "AT",
                                                       "IT", "CZ", "HR", "CY", "PT", "PL", "FR", "FI", "HU"};

}  // namespace

// The clock is set in the initializer list because the body calls Now(), and calling an empty
// std::function throws.
GameData::GameData() : clock_([] { return Clock::now(); }) {
    LoadStages();
    // Fixed once at creation; a clock set later through SetClock does not move it.
    specialOfferTime = Now() + std::chrono::hours(2);
}

// An empty function is replaced by the system clock, so clock_ can always be called.
void GameData::SetClock(std::function<Clock::time_point()> clock) {
    clock_ = clock ? std::move(clock) : [] { return Clock::now(); };
}

// One line per plain accessor reads better here.
// clang-format off
int GameData::Coin() const { return ReadInt(SettingKeys::COIN, 200); }
// clang-format on

bool GameData::GrantPurchase(const PurchaseGrant& grant) {
    auto& store = Settings();
    // The purchase's own mark makes a repeated call harmless: once it is stored, a second grant
    // with the same key stops here. An empty key is refused because it could not mark anything.
    if (grant.grantKey.empty() || store.HasKey(grant.grantKey)) return false;
    const int coin = Coin();
    // Computes the new value without storing it. SetItemCount would write each stock separately,
    // and a crash between two writes would leave half a purchase.
    auto stock = [&](UserItemType type) { return Saturate(int64_t{ReadItem(type)} + grant.items); };
    auto diff = [&](UserItemType type) { return Saturate(int64_t{ItemDiff(type)} + grant.items); };
    using T = UserItemType;
    // Taken before the write, since afterwards IsAdsFree() is already true; a player who was
    // ad-free before raises no second event.
    const bool becomesAdsFree = grant.adsFree && !IsAdsFree();
    // All values are read while this list is built, before anything is written. With 200 coins, a
    // grant of 100 stores 300 and adds 100 to the diff. The two marks are only ever switched on:
    // without adsFree in the grant, the present ad-free number is written back unchanged.
    store.SetInts({
        {SettingKeys::COIN, std::max(0, Saturate(int64_t{coin} + grant.coins))},
        {SettingKeys::COIN_DIFF, Saturate(int64_t{CoinDiff()} + grant.coins)},
        {SettingKeys::ITEM_HAMMER, stock(T::Hammer)},
        {SettingKeys::ITEM_HORIZONTAL, stock(T::Horizontal)},
        {SettingKeys::ITEM_VERTICAL, stock(T::Vertical)},
        {SettingKeys::ITEM_SHUFFLE, stock(T::Shuffle)},
        {SettingKeys::ITEM_ROCKET, stock(T::BoostRocket)},
        {SettingKeys::ITEM_BOMB, stock(T::BoostBomb)},
        {SettingKeys::ITEM_RAINBOW, stock(T::BoostRainbow)},
        {SettingKeys::ITEM_HAMMER_DIFF, diff(T::Hammer)},
        {SettingKeys::ITEM_HORIZONTAL_DIFF, diff(T::Horizontal)},
        {SettingKeys::ITEM_VERTICAL_DIFF, diff(T::Vertical)},
        {SettingKeys::ITEM_SHUFFLE_DIFF, diff(T::Shuffle)},
        {SettingKeys::ITEM_ROCKET_DIFF, diff(T::BoostRocket)},
        {SettingKeys::ITEM_BOMB_DIFF, diff(T::BoostBomb)},
        {SettingKeys::ITEM_RAINBOW_DIFF, diff(T::BoostRainbow)},
        {SettingKeys::HAS_BEGINNERS_BUNDLE, grant.beginnersBundle || HasBeginnersBundle() ? 1 : 0},
        {SettingKeys::IS_ADS_FREE, grant.adsFree || IsAdsFree() ? adsFreeMarker : ReadInt(SettingKeys::IS_ADS_FREE, 0)},
        {grant.counterKey, Saturate(int64_t{ReadInt(grant.counterKey, 0)} + 1)},
        {grant.grantKey, 1},
    });
    // The mark belongs to the same batch, so its presence tells whether the whole grant was
    // stored; no event is raised for a grant that was not.
    if (!store.HasKey(grant.grantKey)) return false;  // the write failed (logged by the store)
    if (becomesAdsFree) {
        store.Save();
        OnAdsRemoved.Raise();
    }
    if (grant.coins != 0) OnCoinValueChanged.Raise();
    return true;
}
// clang-format off

void GameData::SetCoin(int value) {
    // The 200 must equal the default in Coin(), otherwise the first change on an empty store would
    // be counted from the wrong amount.
    WriteCounted(SettingKeys::COIN, SettingKeys::COIN_DIFF, 200, value, std::max(value, 0));
    OnCoinValueChanged.Raise();
}

int GameData::CoinDiff() const { return ReadInt(SettingKeys::COIN_DIFF, 0); }
void GameData::SetCoinDiff(int value) { WriteInt(SettingKeys::COIN_DIFF, value); }

int GameData::ItemHammer() const { return ReadItem(UserItemType::Hammer); }
void GameData::SetItemHammer(int value) { WriteItem(UserItemType::Hammer, value); }
int GameData::ItemHorizontal() const { return ReadItem(UserItemType::Horizontal); }
void GameData::SetItemHorizontal(int value) { WriteItem(UserItemType::Horizontal, value); }
int GameData::ItemVertical() const { return ReadItem(UserItemType::Vertical); }
void GameData::SetItemVertical(int value) { WriteItem(UserItemType::Vertical, value); }
int GameData::ItemShuffle() const { return ReadItem(UserItemType::Shuffle); }
void GameData::SetItemShuffle(int value) { WriteItem(UserItemType::Shuffle, value); }
int GameData::ItemRocket() const { return ReadItem(UserItemType::BoostRocket); }
void GameData::SetItemRocket(int value) { WriteItem(UserItemType::BoostRocket, value); }
int GameData::ItemBomb() const { return ReadItem(UserItemType::BoostBomb); }
void GameData::SetItemBomb(int value) { WriteItem(UserItemType::BoostBomb, value); }
int GameData::ItemRainbow() const { return ReadItem(UserItemType::BoostRainbow); }
void GameData::SetItemRainbow(int value) { WriteItem(UserItemType::BoostRainbow, value); }

int GameData::ItemHammerDiff() const { return ItemDiff(UserItemType::Hammer); }
void GameData::SetItemHammerDiff(int value) { SetItemDiff(UserItemType::Hammer, value); }
int GameData::ItemHorizontalDiff() const { return ItemDiff(UserItemType::Horizontal); }
void GameData::SetItemHorizontalDiff(int value) { SetItemDiff(UserItemType::Horizontal, value); }
int GameData::ItemVerticalDiff() const { return ItemDiff(UserItemType::Vertical); }
void GameData::SetItemVerticalDiff(int value) { SetItemDiff(UserItemType::Vertical, value); }
int GameData::ItemShuffleDiff() const { return ItemDiff(UserItemType::Shuffle); }
void GameData::SetItemShuffleDiff(int value) { SetItemDiff(UserItemType::Shuffle, value); }
int GameData::ItemRocketDiff() const { return ItemDiff(UserItemType::BoostRocket); }
void GameData::SetItemRocketDiff(int value) { SetItemDiff(UserItemType::BoostRocket, value); }
int GameData::ItemBombDiff() const { return ItemDiff(UserItemType::BoostBomb); }
void GameData::SetItemBombDiff(int value) { SetItemDiff(UserItemType::BoostBomb, value); }
int GameData::ItemRainbowDiff() const { return ItemDiff(UserItemType::BoostRainbow); }
void GameData::SetItemRainbowDiff(int value) { SetItemDiff(UserItemType::BoostRainbow, value); }

int GameData::ItemCount(UserItemType type) const { return KeysOf(type) ? ReadItem(type) : 0; }

void GameData::SetItemCount(UserItemType type, int value) { if (KeysOf(type)) WriteItem(type, value); }

int GameData::ItemDiff(UserItemType type) const {
    const ItemKeys* keys = KeysOf(type);
    return keys ? ReadInt(keys->diff, 0) : 0;
}

// Coins go through SetCoin and so raise OnCoinValueChanged; items raise no event.
void GameData::Credit(ChestItemType type, int amount) {
    if (type == ChestItemType::Coin) {
        SetCoin(Coin() + amount);
        return;
    }
    // The chest's item kinds share the numbers of the player's items.
    const auto item = static_cast<UserItemType>(static_cast<int>(type));
    // A kind without a row in the table reads 0 here and its write is dropped, so the credit has
    // no effect.
    SetItemCount(item, ItemCount(item) + amount);
}

void GameData::SetItemDiff(UserItemType type, int value) {
    if (const ItemKeys* keys = KeysOf(type)) WriteInt(keys->diff, value);
}

int GameData::Level() const { return ReadInt(SettingKeys::LEVEL, 1); }
void GameData::SetLevel(int value) {
    // Only the upper end is limited; a value below 1 is stored as given.
    WriteInt(SettingKeys::LEVEL, std::min(value, Define::EDITOR_LEVEL_MAX));
}

int GameData::ChestUsed() const { return ReadInt(SettingKeys::CHEST_USED, 0); }
void GameData::SetChestUsed(int value) { WriteInt(SettingKeys::CHEST_USED, std::max(value, 0)); }

// Index 0 holds level 1, so the first Level() entries are summed, or fewer when the list is
// shorter. Stars 3, 2, 1 at level 3 with 4 used give 2.
int GameData::ChestStarCount() const {
    const int level = Level();
    int64_t stars = 0;
    const int known = std::min<int>(level, static_cast<int>(userStage.stars.size()));
    for (int i = 0; i < known; ++i) stars += userStage.stars[static_cast<size_t>(i)];
    return Saturate(std::max<int64_t>(stars - ChestUsed(), 0));
}

int GameData::UserId() const { return ReadInt(SettingKeys::USER_ID, 0); }
void GameData::SetUserId(int value) { WriteInt(SettingKeys::USER_ID, value); }

bool GameData::IsAdsFree() const { return ReadInt(SettingKeys::IS_ADS_FREE, 0) == adsFreeMarker; }

void GameData::SetIsAdsFree(bool value) {
    WriteInt(SettingKeys::IS_ADS_FREE, value ? adsFreeMarker : adsShownMarker);
    // Flushed before the event, so the mark is saved by the time listeners act on it.
    Settings().Save();
    if (value) OnAdsRemoved.Raise();
}

// The country only supplies the default: once an answer is stored it decides, even if the locale
// changes. The locale is still asked on each call, because the default is worked out before the
// read.
bool GameData::IsGDPRAccept() const { return ReadFlag(SettingKeys::IS_GDPR_ACCEPT, IsLocaleInEU() ? 0 : 1); }
void GameData::SetIsGDPRAccept(bool value) {
    WriteFlag(SettingKeys::IS_GDPR_ACCEPT, value);
    OnGDPRAcceptChanged.Raise(value);
}

bool GameData::IsLocaleInEU() { return IsCountryInEU(KelNative::Instance().UserLocaleCountryCode()); }

bool GameData::IsCountryInEU(std::string_view countryCode) {
    std::string upper(countryCode);
    // Converts ASCII letters only, independent of the C locale, so "de" matches "DE"; an empty or
    // three-letter code matches nothing.
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return std::find(euCountries.begin(), euCountries.end(), upper) != euCountries.end();
}

bool GameData::HasBeginnersBundle() const { return ReadFlag(SettingKeys::HAS_BEGINNERS_BUNDLE, 0); }
void GameData::SetHasBeginnersBundle(bool value) { WriteFlag(SettingKeys::HAS_BEGINNERS_BUNDLE, value); }

bool GameData::IsMusicOn() const { return ReadFlag(SettingKeys::IS_MUSIC_ON, 1); }

void GameData::SetIsMusicOn(bool value) {
    WriteFlag(SettingKeys::IS_MUSIC_ON, value);
    OnMusicVolumeChanged.Raise(value ? 1.0f : 0.0f);
}

bool GameData::IsSoundFxOn() const { return ReadFlag(SettingKeys::IS_SOUND_FX_ON, 1); }

void GameData::SetIsSoundFxOn(bool value) {
    WriteFlag(SettingKeys::IS_SOUND_FX_ON, value);
    OnSoundFxVolumeChanged.Raise(value ? 1.0f : 0.0f);
}

bool GameData::IsNotificationOn() const { return ReadFlag(SettingKeys::IS_NOTIFICATION_ON, 0); }
void GameData::SetIsNotificationOn(bool value) { WriteFlag(SettingKeys::IS_NOTIFICATION_ON, value); }
bool GameData::IsVibrationOn() const { return ReadFlag(SettingKeys::IS_VIBRATION_ON, 1); }
void GameData::SetIsVibrationOn(bool value) { WriteFlag(SettingKeys::IS_VIBRATION_ON, value); }
// clang-format on

int64_t GameData::ToTicks(Clock::time_point time) {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, TicksPerSecond>>;
    // Floor rounds towards the past also before 1970, where a plain cast would round towards zero:
    // 250 ns gives 2 ticks, -50 ns gives -1.
    return UnixEpochTicks + std::chrono::floor<Ticks>(time.time_since_epoch()).count();
}

int64_t GameData::DailyBonusTime() const {
    const int64_t now = ToTicks(Now());
    // The same `now` serves as default and as subtrahend, so an absent key gives exactly 0.
    const std::string text = Settings().GetString(SettingKeys::DAILY_BONUS_TIME, std::to_string(now));
    int64_t stored = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), stored);
    // The whole text must be a number: "12abc" stops early and counts as 0, as does a number too
    // large for 64 bits.
    if (error != std::errc() || end != text.data() + text.size()) stored = 0;
    // A moment outside the calendar (year 1 to 9999) is taken at the nearest end of it.
    stored = std::clamp<int64_t>(stored, 0, MaxTicks);
    // Division cuts towards zero: 15,000,000 ticks ahead gives 1, and less than a second ahead
    // already gives 0, which counts as due.
    return (stored - now) / TicksPerSecond;
}

void GameData::AddDailyBonusTimeADay() {
    Settings().SetString(SettingKeys::DAILY_BONUS_TIME,
                         std::to_string(ToTicks(Now() + std::chrono::hours(24))));
}

int GameData::DailyBonusDay() const {
    return ReadInt(SettingKeys::DAILY_BONUS_DAY, 0);
}
// Callers can pass the current day plus one: 6 is kept and 7 wraps to 0. Negative values are
// stored as they are.
void GameData::SetDailyBonusDay(int value) {
    WriteInt(SettingKeys::DAILY_BONUS_DAY, value < 7 ? value : 0);
}

// The getters fall back to their defaults afterwards: level 1, 200 coins, a coin diff of 0 and no
// stars used. Item stocks, their diffs and the switches are kept.
void GameData::DeleteAccountKeys() {
    for (std::string_view key : {SettingKeys::USER_STAGE, SettingKeys::LEVEL, SettingKeys::COIN,
                                 SettingKeys::COIN_DIFF, SettingKeys::CHEST_USED}) {
        Settings().DeleteKey(key);
    }
}

}  // namespace pomerel

#include "net/SyncManager.h"

#include <algorithm>
#include <limits>

#include "data/GameData.h"
#include "data/SettingKeys.h"
#include "foundation/Define.h"
#include "foundation/Log.h"
#include "foundation/SettingsStore.h"
#include "net/ServerEnvelope.h"
#include "platform/SocialLogin.h"

namespace pomerel {

namespace {

int Clamped(int64_t value) {
    return static_cast<int>(
        std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

SyncManager::SyncManager() {
    // A request left unanswered by the previous run is sent again before anything new.
    auto& store = SettingsStore::Current();
    const std::string stored = store.GetString(kPendingKey, "");
    if (stored.empty() || store.GetInt(kPendingActiveKey, 0) == 0) return;
    const auto parsed = ServerEnvelope::ParseLenient(stored);
    // The request's own fields are parsed again when it is sent, so they are checked here too.
    const auto fields = [](const nlohmann::json& request) {
        return ServerEnvelope::ParseLenient(request["params"].get_ref<const std::string&>());
    };
    if (!parsed || !parsed->is_object() || !(*parsed)["endpoint"].is_string() ||
        !(*parsed)["params"].is_string() || !fields(*parsed) || !fields(*parsed)->is_object()) {
        Log::Error("The unanswered request kept from the last run is unreadable; it is dropped");
        ClearPending();
        return;
    }
    pending_ = Pending{(*parsed)["endpoint"].get<std::string>(), (*parsed)["params"].get<std::string>()};
}

SyncManager::Diffs SyncManager::Diffs::Current() {
    const auto& data = GameData::Instance();
    Diffs d;
    d.coin = data.CoinDiff();
    d.boostRocket = data.ItemRocketDiff();
    d.boostBomb = data.ItemBombDiff();
    d.boostRainbow = data.ItemRainbowDiff();
    d.actionHammer = data.ItemHammerDiff();
    d.actionRocketH = data.ItemHorizontalDiff();
    d.actionRocketV = data.ItemVerticalDiff();
    d.actionShuffle = data.ItemShuffleDiff();
    return d;
}

bool SyncManager::Diffs::IsZero() const {
    return coin == 0 && boostRocket == 0 && boostBomb == 0 && boostRainbow == 0 && actionHammer == 0 &&
           actionRocketH == 0 && actionRocketV == 0 && actionShuffle == 0;
}

bool SyncManager::IsLoggedIn() const {
    return SocialLogin::Current().IsLoggedIn() && userPacket.has_value() && userPacket->userID > 0;
}

bool SyncManager::IsAdmin() const {
    if (isDevelopmentEnvironment) return true;
    return userPacket.has_value() && userPacket->isAdmin;
}

void SyncManager::Logout() {
    SocialLogin::Current().LogOut();
    session_.clear();
}

// The server's totals already hold the diffs this request carried (`sent`); whatever changed locally
// since it was sent is still only on this device, so it stays on top of the totals and in the diffs.
// Everything is written as one change together with the end of the pending request: a crash leaves
// either the answer applied and the request done, or neither (and the request goes again).
void SyncManager::ApplyUserPacket(const UserPacket& packet, const Diffs& sent, int chestUsedSent,
                                  bool endsPending) {
    auto& data = GameData::Instance();
    const Diffs now = Diffs::Current();
    const Diffs keep{now.coin - sent.coin,
                     now.boostRocket - sent.boostRocket,
                     now.boostBomb - sent.boostBomb,
                     now.boostRainbow - sent.boostRainbow,
                     now.actionHammer - sent.actionHammer,
                     now.actionRocketH - sent.actionRocketH,
                     now.actionRocketV - sent.actionRocketV,
                     now.actionShuffle - sent.actionShuffle};
    auto total = [](int server, int kept) { return Clamped(int64_t{server} + kept); };
    // The rules of GameData's setters: the level never above the editor's last slot, coins and
    // chest count never below 0; the level only rises here.
    const int level = std::min(std::max(data.Level(), packet.level), Define::EDITOR_LEVEL_MAX);
    const int chestNow = data.ChestUsed();
    const int chest =
        std::max(0, chestNow != chestUsedSent ? std::max(packet.chestUsed, chestNow) : packet.chestUsed);
    SettingsStore::Current().SetInts({
        {SettingKeys::LEVEL, level},
        {SettingKeys::CHEST_USED, chest},
        {SettingKeys::COIN, std::max(0, total(packet.coin, keep.coin))},
        {SettingKeys::ITEM_ROCKET, total(packet.boostRocket, keep.boostRocket)},
        {SettingKeys::ITEM_BOMB, total(packet.boostBomb, keep.boostBomb)},
        {SettingKeys::ITEM_RAINBOW, total(packet.boostRainbow, keep.boostRainbow)},
        {SettingKeys::ITEM_HAMMER, total(packet.actionHammer, keep.actionHammer)},
        {SettingKeys::ITEM_HORIZONTAL, total(packet.actionRocketH, keep.actionRocketH)},
        {SettingKeys::ITEM_VERTICAL, total(packet.actionRocketV, keep.actionRocketV)},
        {SettingKeys::ITEM_SHUFFLE, total(packet.actionShuffle, keep.actionShuffle)},
        {SettingKeys::COIN_DIFF, keep.coin},
        {SettingKeys::ITEM_ROCKET_DIFF, keep.boostRocket},
        {SettingKeys::ITEM_BOMB_DIFF, keep.boostBomb},
        {SettingKeys::ITEM_RAINBOW_DIFF, keep.boostRainbow},
        {SettingKeys::ITEM_HAMMER_DIFF, keep.actionHammer},
        {SettingKeys::ITEM_HORIZONTAL_DIFF, keep.actionRocketH},
        {SettingKeys::ITEM_VERTICAL_DIFF, keep.actionRocketV},
        {SettingKeys::ITEM_SHUFFLE_DIFF, keep.actionShuffle},
        {kPendingActiveKey, endsPending ? 0 : SettingsStore::Current().GetInt(kPendingActiveKey, 0)},
    });
    if (endsPending) ClearPending();
    GameData::OnCoinValueChanged.Raise();
    OnUserDataChanged.Raise();
}

void SyncManager::SetPending(std::string endpoint, std::string params) {
    nlohmann::ordered_json stored;
    stored["endpoint"] = endpoint;
    stored["params"] = params;
    auto& store = SettingsStore::Current();
    store.SetString(kPendingKey, ServerEnvelope::Compact(stored));
    store.SetInt(kPendingActiveKey, 1);
    pending_ = Pending{std::move(endpoint), std::move(params)};
}

void SyncManager::ClearPending() {
    pending_.reset();
    auto& store = SettingsStore::Current();
    if (store.GetInt(kPendingActiveKey, 0) != 0) store.SetInt(kPendingActiveKey, 0);
    if (store.HasKey(kPendingKey)) store.DeleteKey(kPendingKey);
}

// Which answers prove that the server did not and will not apply the request: a refused envelope,
// field, right, id or size.  A lost answer, a server failure or an ended session prove nothing (an
// earlier attempt of the same id may have been applied), so the request stays pending.
SyncManager::Outcome SyncManager::Classify(bool ok, int status) {
    if (ok) return Outcome::Applied;
    switch (status) {
        case 1:
        case 2:
        case 4:
        case 5:
        case 6:
        case 7:
            return Outcome::Refused;
        case 3:
            return Outcome::SessionEnded;
        default:
            return Outcome::Unknown;
    }
}

}  // namespace pomerel

#include "net/SyncManager.h"

#include <algorithm>
#include <limits>

#include "data/GameData.h"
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
    const std::string stored = SettingsStore::Current().GetString(kPendingKey, "");
    if (stored.empty()) return;
    const auto parsed = ServerEnvelope::ParseLenient(stored);
    if (!parsed || !parsed->is_object() || !(*parsed)["endpoint"].is_string() ||
        !(*parsed)["params"].is_string()) {
        Log::Error("The unanswered request kept from the last run is unreadable; it is dropped");
        SettingsStore::Current().DeleteKey(kPendingKey);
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
void SyncManager::ApplyUserPacket(const UserPacket& packet, const Diffs& sent, int chestUsedSent) {
    auto& data = GameData::Instance();
    if (data.Level() < packet.level) data.SetLevel(packet.level);
    const Diffs now = Diffs::Current();
    const Diffs keep{now.coin - sent.coin,
                     now.boostRocket - sent.boostRocket,
                     now.boostBomb - sent.boostBomb,
                     now.boostRainbow - sent.boostRainbow,
                     now.actionHammer - sent.actionHammer,
                     now.actionRocketH - sent.actionRocketH,
                     now.actionRocketV - sent.actionRocketV,
                     now.actionShuffle - sent.actionShuffle};
    const int chestNow = data.ChestUsed();
    data.SetChestUsed(chestNow != chestUsedSent ? std::max(packet.chestUsed, chestNow) : packet.chestUsed);
    auto total = [](int server, int kept) { return Clamped(int64_t{server} + kept); };
    data.SetCoin(total(packet.coin, keep.coin));
    data.SetItemRocket(total(packet.boostRocket, keep.boostRocket));
    data.SetItemBomb(total(packet.boostBomb, keep.boostBomb));
    data.SetItemRainbow(total(packet.boostRainbow, keep.boostRainbow));
    data.SetItemHammer(total(packet.actionHammer, keep.actionHammer));
    data.SetItemHorizontal(total(packet.actionRocketH, keep.actionRocketH));
    data.SetItemVertical(total(packet.actionRocketV, keep.actionRocketV));
    data.SetItemShuffle(total(packet.actionShuffle, keep.actionShuffle));
    data.SetCoinDiff(keep.coin);
    data.SetItemRocketDiff(keep.boostRocket);
    data.SetItemBombDiff(keep.boostBomb);
    data.SetItemRainbowDiff(keep.boostRainbow);
    data.SetItemHammerDiff(keep.actionHammer);
    data.SetItemHorizontalDiff(keep.actionRocketH);
    data.SetItemVerticalDiff(keep.actionRocketV);
    data.SetItemShuffleDiff(keep.actionShuffle);
    OnUserDataChanged.Raise();
}

void SyncManager::SetPending(std::string endpoint, std::string params) {
    nlohmann::ordered_json stored;
    stored["endpoint"] = endpoint;
    stored["params"] = params;
    SettingsStore::Current().SetString(kPendingKey, ServerEnvelope::Compact(stored));
    pending_ = Pending{std::move(endpoint), std::move(params)};
}

void SyncManager::ClearPending() {
    if (!pending_) return;
    pending_.reset();
    SettingsStore::Current().DeleteKey(kPendingKey);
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

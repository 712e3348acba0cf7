/*
 * Maps an account and its totals to the JSON object the game reads; ordered_json keeps the keys in
 * the order they are assigned here.
 */
#include "core/UserPacket.h"

#include <cstdio>

namespace pomerel::server {

nlohmann::ordered_json UserPacket(const Account& account, bool isStageDirty) {
    char supportId[32];
    // Pads to seven digits, so 42 gives "P-0000042". A longer id is printed in full, and any
    // int64_t fits the buffer.
    std::snprintf(supportId, sizeof supportId, "P-%07lld", static_cast<long long>(account.userId));
    const Totals& t = account.totals;
    nlohmann::ordered_json packet;
    packet["isStageDirty"] = isStageDirty;
    packet["userID"] = account.userId;
    packet["supportID"] = supportId;
    packet["level"] = t.level;
    packet["coin"] = t.coin;
    packet["chestUsed"] = t.chestUsed;
    packet["actionHammer"] = t.actionHammer;
    packet["actionRocketH"] = t.actionRocketH;
    packet["actionRocketV"] = t.actionRocketV;
    packet["actionShuffle"] = t.actionShuffle;
    packet["boostRocket"] = t.boostRocket;
    packet["boostBomb"] = t.boostBomb;
    packet["boostRainbow"] = t.boostRainbow;
    packet["lastSync"] = account.lastSync;
    packet["isAdmin"] = account.isAdmin;
    return packet;
}

}  // namespace pomerel::server

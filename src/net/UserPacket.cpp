/*
 * Fills a UserPacket from the server's JSON object, one key at a time. FromJson starts from a
 * default packet and passes each field to a reader for its type, which writes the field only when
 * the key holds a fitting value, so one bad key costs that field alone.
 */
#include "net/UserPacket.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace pomerel {

namespace {

void ReadInt(const nlohmann::json& object, const char* key, int& field) {
    const auto it = object.find(key);
    // A fraction such as 5.0 or a quoted "5" is not an integer here and leaves the field as it
    // was.
    if (it == object.end() || !it->is_number_integer()) return;
    const auto value = it->get<int64_t>();
    // Checked at 64 bits before narrowing: 3000000000 exceeds 2147483647 and is ignored, where a
    // direct read as int would have changed its value.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return;
    field = static_cast<int>(value);
}

void ReadBool(const nlohmann::json& object, const char* key, bool& field) {
    const auto it = object.find(key);
    if (it != object.end() && it->is_boolean()) field = it->get<bool>();
}

void ReadString(const nlohmann::json& object, const char* key, std::string& field) {
    const auto it = object.find(key);
    if (it != object.end() && it->is_string()) field = it->get<std::string>();
}

}  // namespace

UserPacket UserPacket::FromJson(const nlohmann::json& object) {
    UserPacket packet;
    // A null or an array gives the default packet, which looks the same as an object with none of
    // the keys.
    if (!object.is_object()) return packet;
    ReadBool(object, "isStageDirty", packet.isStageDirty);
    ReadInt(object, "userID", packet.userID);
    ReadString(object, "supportID", packet.supportID);
    ReadInt(object, "level", packet.level);
    ReadInt(object, "coin", packet.coin);
    ReadInt(object, "chestUsed", packet.chestUsed);
    ReadInt(object, "actionHammer", packet.actionHammer);
    ReadInt(object, "actionRocketH", packet.actionRocketH);
    ReadInt(object, "actionRocketV", packet.actionRocketV);
    ReadInt(object, "actionShuffle", packet.actionShuffle);
    ReadInt(object, "boostRocket", packet.boostRocket);
    ReadInt(object, "boostBomb", packet.boostBomb);
    ReadInt(object, "boostRainbow", packet.boostRainbow);
    ReadString(object, "lastSync", packet.lastSync);
    ReadBool(object, "isAdmin", packet.isAdmin);
    return packet;
}

}  // namespace pomerel

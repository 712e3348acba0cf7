#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace pomerel {

// The server's record of the account, the object under "user_packet" in its answers.  Keys equal the
// field names; a missing key, or one of another type, leaves 0, false or empty.
struct UserPacket {
    bool isStageDirty = false;
    int userID = 0;
    std::string supportID;
    int level = 0;
    int coin = 0;
    int chestUsed = 0;
    int actionHammer = 0;
    int actionRocketH = 0;
    int actionRocketV = 0;
    int actionShuffle = 0;
    int boostRocket = 0;
    int boostBomb = 0;
    int boostRainbow = 0;
    std::string lastSync;
    bool isAdmin = false;

    static UserPacket FromJson(const nlohmann::json& object);
};

}  // namespace pomerel

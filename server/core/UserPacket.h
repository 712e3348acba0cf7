#pragma once

#include <nlohmann/json.hpp>

#include "core/Storage.h"

namespace pomerel::server {

// The account record the game reads under "user_packet".
nlohmann::ordered_json UserPacket(const Account& account, bool isStageDirty);

}  // namespace pomerel::server

#pragma once

#include <nlohmann/json.hpp>

#include "core/Reply.h"
#include "core/Storage.h"

namespace pomerel::server {

// Calls the game sends without a session: the push-token registration and the play log.
class ReportCalls {
public:
    explicit ReportCalls(Storage& storage) : storage_(storage) {}

    Outcome RegisterPushToken(const nlohmann::json& request);
    Outcome PlayLog(const nlohmann::json& request);

private:
    Storage& storage_;
};

}  // namespace pomerel::server

#pragma once

#include <nlohmann/json.hpp>

#include "core/CommitQueue.h"
#include "core/Reply.h"
#include "core/Storage.h"

namespace pomerel::server {

// Calls the game sends without a session: the push-token registration and the play log.  Reports
// that arrive together share a commit (a queue of their own, beside the accounts' ones).
class ReportCalls {
public:
    explicit ReportCalls(Storage& storage) : queue_(storage) {}

    Outcome RegisterPushToken(const nlohmann::json& request);
    Outcome PlayLog(const nlohmann::json& request);

private:
    CommitQueue queue_;
};

}  // namespace pomerel::server

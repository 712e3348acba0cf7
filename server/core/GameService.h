#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/AccountCalls.h"
#include "core/AnalyticsCalls.h"
#include "core/EditorCalls.h"
#include "core/ReceiptCalls.h"
#include "core/GameCenterCalls.h"
#include "core/Reply.h"
#include "core/ReportCalls.h"

namespace pomerel::server {

// Every game call, independent of the HTTP library: a path and the form's "params" field in, the
// answer out.  Bad input of any kind becomes a failure status with a message; a storage failure
// becomes status 9 and a log line, and what the request wrote is undone.
class GameService {
public:
    GameService(Storage& storage, const Credentials& credentials, EditorCalls::LevelCheck levelCheck,
                ReplayCheck proveReplay = nullptr, std::optional<TokenSigner> storeKey = std::nullopt);

    static const std::vector<std::string>& Paths();
    Reply Handle(std::string_view path, const std::optional<std::string>& params);

private:
    Outcome Route(std::string_view path, const nlohmann::json& request);

    AccountCalls accounts_;
    EditorCalls editor_;
    ReportCalls reports_;
    ReceiptCalls receipts_;
    AnalyticsCalls analytics_;
    GameCenterCalls gameCenter_;
};

}  // namespace pomerel::server

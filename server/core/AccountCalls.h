#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/CommitQueue.h"
#include "core/Credentials.h"
#include "core/Reply.h"
#include "core/StageProofs.h"
#include "core/Storage.h"

namespace pomerel::server {

class FieldReader;

// "/user/Login", "/user/SyncUser" and "/user/SyncStage": each applies its change to the account
// exactly once per request id, in a transaction it shares with the other writes that arrived
// while the previous commit was under way (CommitQueue).  Writes of one account always go to the
// same queue, so they never wait on each other's row locks.
class AccountCalls {
public:
    static constexpr int64_t kAnswerKeptSeconds = 30 * 24 * 3600;

    // `proveReplay` plays the replays of stage uploads (none: every replay is refused).
    AccountCalls(Storage& storage, const Credentials& credentials, ReplayCheck proveReplay = nullptr);

    Outcome Login(const nlohmann::json& request);
    Outcome SyncUser(const nlohmann::json& request);
    Outcome SyncStage(const nlohmann::json& request);

private:
    // Runs change(account) -> payload inside one write transaction on the account, unless the
    // request id was applied before: then the stored answer (same payload) or status 5.
    using Change =
        std::function<std::variant<nlohmann::ordered_json, Failure>(AccountTransaction&, Account&)>;
    Outcome ApplyOnce(AccountTransaction& transaction, Account& account, const std::string& requestId,
                      const std::string& payloadHash, const Change& change);
    // The commit queue of an account's writes.
    CommitQueue& QueueOf(int64_t userId);
    // The account of the session in the request, checked against its "userID".
    std::variant<int64_t, Failure> SessionAccount(FieldReader& fields);

    Storage& storage_;
    const Credentials& credentials_;
    std::vector<std::unique_ptr<CommitQueue>> queues_;
    ReplayCheck proveReplay_;
};

// SHA-256 (hex) of the call's path and fields, leaving out the tokens, so that a retry after a new
// login still counts as the same request.
std::string PayloadHash(const std::string& path, const nlohmann::json& request);

}  // namespace pomerel::server

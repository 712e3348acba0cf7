#pragma once

#include <nlohmann/json.hpp>

#include <optional>

#include "core/CommitQueue.h"
#include "core/Credentials.h"
#include "core/Reply.h"
#include "core/Storage.h"
#include "core/TokenSigner.h"

namespace pomerel::server {

// "/Store/verify_receipt": the game shows the server each store receipt it granted.  The receipt
// must carry the store's signature (checked with the sandbox store's key) and name a transaction
// the server has not seen before; the transaction is then on record, so the same receipt never
// counts twice, from whichever player it comes.  A logged-in player sends it under the session's
// account, any other under the device id.
class ReceiptCalls {
public:
    // Without the store's key every receipt is refused.
    ReceiptCalls(Storage& storage, const Credentials& credentials, std::optional<TokenSigner> storeKey)
        : credentials_(credentials), storeKey_(std::move(storeKey)), queue_(storage) {}

    Outcome VerifyReceipt(const nlohmann::json& request);

    // The longest receipt read; the store's are about 250 characters.
    static constexpr size_t kMaxReceipt = 2048;

private:
    const Credentials& credentials_;
    std::optional<TokenSigner> storeKey_;
    CommitQueue queue_;
};

}  // namespace pomerel::server

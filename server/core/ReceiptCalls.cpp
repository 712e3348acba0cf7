/*
 * Accepts a store receipt once. The sender is settled first, then the signature is verified, and
 * only then is the transaction recorded through the commit queue, so a forged receipt never
 * reaches storage.
 */
#include "core/ReceiptCalls.h"

#include "core/Envelope.h"
#include "core/FieldReader.h"
#include "core/SandboxStore.h"

namespace pomerel::server {

namespace {
using Need = FieldReader::Need;
}

Outcome ReceiptCalls::VerifyReceipt(const nlohmann::json& request) {
    FieldReader fields(request);
    const std::string receipt = fields.Text("receipt", Need::Required, kMaxReceipt);
    const std::string session = fields.Text("sessionToken", Need::Optional, 2048);
    const std::string deviceId = fields.Text("deviceID", Need::Optional, 256);
    if (fields.Failed()) return *fields.Failed();

    std::string owner;
    // A session takes precedence over the device id, and an invalid one is refused even when a
    // device id came with it. The prefixes keep account 42 and a device named "42" apart.
    if (!session.empty()) {
        const auto userId = credentials_.CheckSession(session);
        if (!userId) return Failure{Status::NotSignedIn, "session is invalid or expired"};
        owner = "user:" + std::to_string(*userId);
    } else if (!deviceId.empty()) {
        owner = "device:" + deviceId;
    } else {
        return Failure{Status::BadField, "field 'deviceID' is missing"};
    }

    const auto signedFields =
        storeKey_ ? storeKey_->Verify(SandboxStore::kReceiptKind, receipt) : std::nullopt;
    // A missing key ends in the same refusal as a bad signature. The field count is checked before
    // the fields are indexed.
    if (!signedFields || signedFields->size() != SandboxStore::kReceiptFields)
        return Failure{Status::ReceiptRefused, "receipt is not signed by the store"};
    const std::string& transactionId = (*signedFields)[0];
    const std::string& productId = (*signedFields)[1];
    return queue_.Run([&](AccountTransaction& transaction) -> Outcome {
        // Whether the receipt is new is decided inside the transaction, and success is answered
        // only after the commit.
        if (!transaction.SaveCheckedReceipt(transactionId, productId, owner))
            return Failure{Status::ReceiptRefused, "receipt was already used"};
        nlohmann::ordered_json payload;
        payload["transactionID"] = transactionId;
        payload["productID"] = productId;
        return Envelope::Success(payload);
    });
}

}  // namespace pomerel::server

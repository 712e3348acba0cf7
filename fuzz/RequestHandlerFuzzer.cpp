// The whole request handler on an in-memory database: the first byte picks the call, the rest is
// the request object.  Fields holding "@" get a valid session or access token (of an account that
// is an administrator), and a "receipt" holding "@" a receipt signed with the store's key, so the
// fuzzer reaches past the sign-in and signature checks into every call.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/Credentials.h"
#include "core/Envelope.h"
#include "core/GameService.h"
#include "core/SandboxStore.h"
#include "device/KelMisc.h"
#include "levels/GameLevelCheck.h"
#include "storage/SqliteStorage.h"

namespace {

using namespace pomerel::server;

struct World {
    SqliteStorage storage{":memory:"};
    Credentials credentials{TokenSigner(std::string(32, 'f')), [] { return int64_t{1'800'000'000}; }};
    TokenSigner storeKey{std::string(32, 's')};
    GameService service{storage, credentials, GameLevelCheck, nullptr, storeKey};
    int receipts = 0;
    std::string session;
    std::string access;

    World() {
        access = credentials.IssueAccess("Fuzz", 3600);
        const auto grant = credentials.CheckAccess(access);
        auto transaction = storage.BeginWrite();
        bool created = false;
        const int64_t userId =
            transaction->LockOrCreateAccount(grant->socialId, "Fuzz", Totals{}, created).userId;
        transaction->Commit();
        transaction.reset();
        storage.SetAdmin(userId, true);
        int64_t expiresAt = 0;
        session = credentials.IssueSession(userId, expiresAt);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World world;
    if (size == 0) return 0;
    const auto& paths = GameService::Paths();
    const std::string path = paths[data[0] % paths.size()];
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    auto request = nlohmann::json::parse(text, nullptr, false);
    std::optional<std::string> params;
    if (!request.is_discarded() && request.is_object()) {
        if (request.value("sessionToken", nlohmann::json()) == "@") request["sessionToken"] = world.session;
        if (request.value("accessToken", nlohmann::json()) == "@") request["accessToken"] = world.access;
        if (request.value("userID", nlohmann::json()) == "@") request["userID"] = 1;
        if (request.value("receipt", nlohmann::json()) == "@") {
            request["receipt"] = world.storeKey.Sign(SandboxStore::kReceiptKind,
                                                     {"sbx-fuzz-" + std::to_string(++world.receipts),
                                                      "com.korvanta.pomerel.iap.coin2", "fuzz-device", "0"});
        }
        params = pomerel::KelMisc::EncodeBase64(
            request.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    } else if (data[0] & 0x80) {
        params = std::move(text);  // raw bytes as the params field itself
    } else {
        params = pomerel::KelMisc::EncodeBase64(text);
    }
    const Reply reply = world.service.Handle(path, params);
    const auto answer = nlohmann::json::parse(reply.body, nullptr, false);
    // Every answer is the envelope, and a failure carries a message.
    if (answer.is_discarded() || !answer.contains("result_packet")) std::abort();
    const int status = answer["result_packet"].value("status", -1);
    if (status < 0 || (status != 0 && answer["result_packet"].value("message", "").empty())) std::abort();
    return 0;
}

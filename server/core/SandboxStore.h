#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/CommitQueue.h"
#include "core/Reply.h"
#include "core/Storage.h"
#include "core/TokenSigner.h"

namespace pomerel::server {

// The development stand-in for the platform's app store, served by pomerel-server so that its
// signing key never sits in the game.  It sells the game's products at their prices, signs a
// receipt for each purchase (a unique transaction id, the product, the buyer, the time), keeps its
// books in the server's database, delivers every purchase the game has not yet completed again,
// and restores a buyer's non-consumable purchases.  The buyer is the store account: the device's id.
// Like the identity provider it plays an outside service, so it speaks plain forms and JSON, not
// the game's envelope.  Failures can be asked for: the server's --store-fail option, or the "fail"
// field of a call (the game's --store-fail option and the tests send it).
class SandboxStore {
public:
    // What a call may be told to fail with.
    enum class Fail { None, Connect, Purchase, Restore };

    struct Product {
        const char* id;
        const char* title;  // the store's listing name
        bool consumable;
        int cents;  // the price in US cents; other currencies follow from it
    };

    SandboxStore(Storage& storage, TokenSigner signer, Fail fail = Fail::None);

    static const std::vector<Product>& Catalogue();
    static const Product* Find(const std::string& productId);
    // "connect", "purchase", "restore" or "none"; nothing for another word.
    static std::optional<Fail> FailFromName(const std::string& name);

    // GET /sandbox-store/products?country=CC[&fail=...]: every product with its price text in the
    // currency of the country.
    Reply Products(const std::optional<std::string>& country, const std::optional<std::string>& fail) const;
    // POST /sandbox-store/purchase: buyer, product[, fail].  A signed receipt, or an error reason.
    Reply Purchase(const std::optional<std::string>& buyer, const std::optional<std::string>& productId,
                   const std::optional<std::string>& fail);
    // GET /sandbox-store/pending?buyer=...: the purchases not yet completed by the game.
    Reply Pending(const std::optional<std::string>& buyer) const;
    // POST /sandbox-store/finish: buyer, transaction.  The game has granted the purchase.
    Reply Finish(const std::optional<std::string>& buyer, const std::optional<std::string>& transactionId);
    // POST /sandbox-store/restore: buyer[, fail].  Every non-consumable purchase of the buyer.
    Reply Restore(const std::optional<std::string>& buyer, const std::optional<std::string>& fail) const;

    // The receipt's kind for TokenSigner and its fields: transaction, product, buyer, time.
    static constexpr const char* kReceiptKind = "receipt";
    static constexpr size_t kReceiptFields = 4;

private:
    bool Failing(Fail what, const std::optional<std::string>& asked) const;
    static std::string PriceText(int cents, const std::string& country);
    static std::string CurrencyOf(const std::string& country);

    Storage& storage_;
    TokenSigner signer_;
    Fail fail_;
    CommitQueue queue_;
};

}  // namespace pomerel::server

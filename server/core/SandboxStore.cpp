/*
 * Runs a small shop over the server's storage: it lists priced products, records signed purchases,
 * and lets a buyer list unfinished purchases, finish them or restore the permanent ones. Purchase
 * and Finish write through the commit queue, while the other calls read the storage directly and
 * change nothing. A purchase starts unfinished, so Pending reports it until Finish marks it. Calls
 * that take a buyer check that id before touching the books, and refusals share one JSON shape.
 */
#include "core/SandboxStore.h"

#include <openssl/rand.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/ServerKey.h"
#include "core/TimeText.h"

namespace pomerel::server {

namespace {

// A refusal answers HTTP 200 with the reason, as the game's own calls do, so that the game's HTTP
// client (which hands an error status over as no answer) can tell the player's store why.
Reply StoreError(const std::string& reason) {
    // The inner braces make an object, so a bad buyer yields {"error":{"reason":"BadBuyer"}}.
    nlohmann::ordered_json body;
    body["error"] = {{"reason", reason}};
    return Reply{200, body.dump()};
}

// A buyer is the store account's id: 1-128 printable ASCII characters.
bool IsGoodBuyer(const std::optional<std::string>& buyer) {
    // The lower bound also excludes the space. Bytes above 127 fail whether char is signed (they
    // are negative) or unsigned (they are not below 127).
    return buyer && !buyer->empty() && buyer->size() <= 128 &&
           std::all_of(buyer->begin(), buyer->end(), [](char c) { return c > ' ' && c < 127; });
}

// Sixteen random bytes become 32 hex digits, so an id has 36 characters and fits the 128-character
// limit in Finish. The throw comes before Purchase queues anything, so no purchase is recorded
// without an id.
std::string NewTransactionId() {
    unsigned char random[16];
    if (RAND_bytes(random, sizeof random) != 1) throw StorageError("no random source for a transaction id");
    return "sbx-" + ServerKey::ToHex(std::string(reinterpret_cast<const char*>(random), sizeof random));
}

// The one shape in which purchases leave the store, shared by Purchase, Pending and Restore; the
// ordered type keeps the fields in this order.
nlohmann::ordered_json PurchaseJson(const StorePurchase& purchase) {
    return {{"transactionId", purchase.transactionId},
            {"productId", purchase.productId},
            {"receipt", purchase.receipt}};
}

constexpr std::string_view kEuro[] = {"AT", "BE", "CY", "DE", "EE", "ES", "FI", "FR", "GR", "HR",
                                      "IE", "IT", "LT", "LU", "LV", "MT", "NL", "PT", "SI", "SK"};

// The comparison is exact, so the country must already be two capital letters; Products prepares
// it that way.
bool UsesEuro(const std::string& country) {
    return std::find(std::begin(kEuro), std::end(kEuro), country) != std::end(kEuro);
}

}  // namespace

// The queue is built on the same storage the reads use, so purchases committed through it show up
// in later LoadStorePurchases calls.
SandboxStore::SandboxStore(Storage& storage, TokenSigner signer, Fail fail)
    : storage_(storage), signer_(std::move(signer)), fail_(fail), queue_(storage) {}

const std::vector<SandboxStore::Product>& SandboxStore::Catalogue() {
    // The number in each id is the price tier the store sells it at.
    static const std::vector<Product> products = {
        {"com.korvanta.pomerel.iap.coin2", "150 Coins", true, 199},
        {"com.korvanta.pomerel.iap.coin6", "500 Coins", true, 599},
        {"com.korvanta.pomerel.iap.coin10", "1,000 Coins", true, 999},
        {"com.korvanta.pomerel.iap.coin23", "2,500 Coins", true, 2299},
        {"com.korvanta.pomerel.iap.coin44", "5,000 Coins", true, 4399},
        {"com.korvanta.pomerel.iap.coin80", "10,000 Coins", true, 7999},
        {"com.korvanta.pomerel.iap.bundle2", "Beginner's Bundle", true, 199},
        {"com.korvanta.pomerel.iap.bundle7", "Small Bundle", true, 699},
        {"com.korvanta.pomerel.iap.bundle15", "Medium Bundle", true, 1499},
        {"com.korvanta.pomerel.iap.bundle30", "Large Bundle", true, 2999},
        {"com.korvanta.pomerel.iap.bundle50", "Huge Bundle", true, 4999},
        {"com.korvanta.pomerel.iap.bundle100", "Giant Bundle", true, 9999},
        {"com.korvanta.pomerel.iap.special30", "Special Offer", true, 2999},
        {"com.korvanta.pomerel.iap.adfree", "Remove Ads", false, 299},
    };
    // The list is built once, on first use, and lives until the program ends, which keeps the
    // pointers handed out by Find valid.
    return products;
}

const SandboxStore::Product* SandboxStore::Find(const std::string& productId) {
    for (const auto& product : Catalogue()) {
        if (productId == product.id) return &product;
    }
    // Null means the product is not sold; Purchase turns it into ProductUnavailable.
    return nullptr;
}

std::optional<SandboxStore::Fail> SandboxStore::FailFromName(const std::string& name) {
    if (name == "none") return Fail::None;
    if (name == "connect") return Fail::Connect;
    if (name == "purchase") return Fail::Purchase;
    if (name == "restore") return Fail::Restore;
    return std::nullopt;
}

// The server-wide setting wins: a call that sends "none" cannot switch it off. An unknown word
// gives an empty optional, which equals no Fail value, so it causes no failure.
bool SandboxStore::Failing(Fail what, const std::optional<std::string>& asked) const {
    if (fail_ == what) return true;
    return asked && FailFromName(*asked) == what;
}

// The branches must match those in PriceText, or the currency code would disagree with the symbol
// in the price text.
std::string SandboxStore::CurrencyOf(const std::string& country) {
    if (UsesEuro(country)) return "EUR";
    if (country == "GB") return "GBP";
    return "USD";
}

// The amount is not converted, only written differently: 199 becomes "1,99 €" for DE, "£1.99" for
// GB and "$1.99" elsewhere. The added zero keeps two decimals, so 1005 would give "10" and "05".
std::string SandboxStore::PriceText(int cents, const std::string& country) {
    const std::string whole = std::to_string(cents / 100);
    const std::string part = (cents % 100 < 10 ? "0" : "") + std::to_string(cents % 100);
    if (UsesEuro(country)) return whole + "," + part + " \u20AC";
    if (country == "GB") return "\u00A3" + whole + "." + part;
    return "$" + whole + "." + part;
}

Reply SandboxStore::Products(const std::optional<std::string>& country,
                             const std::optional<std::string>& fail) const {
    if (Failing(Fail::Connect, fail)) return StoreError("PurchasingUnavailable");
    // A missing country counts as US, and a longer locale-like value is cut to its first two
    // letters: "de-AT" becomes "de", then "DE", and is priced in euros.
    std::string code = country.value_or("US").substr(0, 2);
    // The unsigned char parameter matters because toupper is undefined for negative values other
    // than EOF.
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::toupper(c); });
    nlohmann::ordered_json body;
    body["currency"] = CurrencyOf(code);
    body["products"] = nlohmann::ordered_json::array();
    for (const auto& product : Catalogue()) {
        // Dividing by 100.0 rather than 100 keeps the fraction, so 199 is sent as 1.99. The
        // "price" text is for display, "priceValue" for arithmetic.
        body["products"].push_back({{"productId", product.id},
                                    {"title", product.title},
                                    {"type", product.consumable ? "consumable" : "nonConsumable"},
                                    {"price", PriceText(product.cents, code)},
                                    {"priceValue", product.cents / 100.0}});
    }
    return Reply{200, body.dump()};
}

Reply SandboxStore::Purchase(const std::optional<std::string>& buyer,
                             const std::optional<std::string>& productId,
                             const std::optional<std::string>& fail) {
    // The checks run from buyer to product to requested failure, so an unknown product is reported
    // as such even when a declined payment was asked for.
    if (!IsGoodBuyer(buyer)) return StoreError("BadBuyer");
    const Product* product = productId ? Find(*productId) : nullptr;
    if (!product) return StoreError("ProductUnavailable");
    if (Failing(Fail::Purchase, fail)) return StoreError("PaymentDeclined");
    // A non-consumable already bought is handed out again instead of being sold twice.
    if (!product->consumable) {
        for (const auto& owned : storage_.LoadStorePurchases(*buyer)) {
            // The stored receipt goes back unchanged, with its first transaction id, whether or
            // not that purchase was finished.
            if (owned.productId == product->id) return Reply{200, PurchaseJson(owned).dump()};
        }
    }
    StorePurchase purchase;
    purchase.transactionId = NewTransactionId();
    purchase.buyer = *buyer;
    purchase.productId = product->id;
    purchase.consumable = product->consumable;
    purchase.boughtAt = UnixNow();
    // The field order is part of the receipt format: transaction, product, buyer, time, four in
    // all as kReceiptFields says. The time is taken from the record, so the signed value and the
    // stored one agree.
    purchase.receipt = signer_.Sign(kReceiptKind, {purchase.transactionId, purchase.productId, purchase.buyer,
                                                   std::to_string(purchase.boughtAt)});
    // Returning a string rather than a Failure marks the work as succeeded. The receipt is signed
    // beforehand, so the callback only has to save the finished record.
    queue_.Run([&](AccountTransaction& transaction) -> Outcome {
        transaction.SaveStorePurchase(purchase);
        return std::string();
    });
    return Reply{200, PurchaseJson(purchase).dump()};
}

Reply SandboxStore::Pending(const std::optional<std::string>& buyer) const {
    if (!IsGoodBuyer(buyer)) return StoreError("BadBuyer");
    nlohmann::ordered_json body;
    // Starting from an explicit array makes a buyer with nothing pending receive [] instead of
    // null.
    body["purchases"] = nlohmann::ordered_json::array();
    for (const auto& purchase : storage_.LoadStorePurchases(*buyer)) {
        if (!purchase.finished) body["purchases"].push_back(PurchaseJson(purchase));
    }
    return Reply{200, body.dump()};
}

Reply SandboxStore::Finish(const std::optional<std::string>& buyer,
                           const std::optional<std::string>& transactionId) {
    if (!IsGoodBuyer(buyer)) return StoreError("BadBuyer");
    // Overlong ids are turned away before they take a place in the commit queue.
    if (!transactionId || transactionId->size() > 128) return StoreError("UnknownTransaction");
    bool found = false;
    queue_.Run([&](AccountTransaction& transaction) -> Outcome {
        // The result leaves the callback through the captured flag, which is read right after Run.
        // It is false when the transaction is not this buyer's, so a foreign id and an unknown one
        // get the same answer.
        found = transaction.FinishStorePurchase(*transactionId, *buyer);
        return std::string();
    });
    if (!found) return StoreError("UnknownTransaction");
    return Reply{200, "{}"};
}

Reply SandboxStore::Restore(const std::optional<std::string>& buyer,
                            const std::optional<std::string>& fail) const {
    if (!IsGoodBuyer(buyer)) return StoreError("BadBuyer");
    if (Failing(Fail::Restore, fail)) return StoreError("RestoreFailed");
    nlohmann::ordered_json body;
    body["purchases"] = nlohmann::ordered_json::array();
    for (const auto& purchase : storage_.LoadStorePurchases(*buyer)) {
        // The finished flag is ignored here: a permanent product can be restored before or after
        // completion, while consumables are left out.
        if (!purchase.consumable) body["purchases"].push_back(PurchaseJson(purchase));
    }
    return Reply{200, body.dump()};
}

}  // namespace pomerel::server

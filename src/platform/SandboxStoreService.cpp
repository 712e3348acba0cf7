/*
 * Carries out store purchases as form-encoded HTTP calls and turns the JSON answers into listener
 * notifications. Call sends each request and reduces its answer to success with the text or
 * failure with a reason. Connect loads the products, then the purchases held, and only then
 * reports ready; FindProduct, Buy and Restore refuse until that has happened. Buy asks through the
 * confirmation window before SendPurchase contacts the server, and FinishPurchase later settles
 * the transaction. These steps share listener_, products_ and owned_.
 */
#include "platform/SandboxStoreService.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "device/KelMisc.h"
#include "foundation/Log.h"
#include "platform/HttpClient.h"
#include "platform/StoreConfirmWindow.h"
#include "platform/WWWForm.h"

namespace pomerel {

namespace {

// Text that fails the nesting check is never parsed. Exceptions are off, so malformed text gives a
// discarded value; that, an array or a bare number all come out as null. find() on null gives
// end(), so callers may look up keys without testing first.
nlohmann::json ParseObject(const std::string& text) {
    auto json = KelMisc::JsonNestingWithin(text) ? nlohmann::json::parse(text, nullptr, false) : nlohmann::json();
    return json.is_object() ? json : nlohmann::json();
}

// A missing key and a value of another type both read as empty: {"price":3} gives "" for "price".
std::string TextOf(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A store failure answers an HTTP error status with {"error":{"reason":…}}; the HTTP client hands
// such an answer over as no text, so the reason is read from a body only where there is one.
std::string ReasonOf(const std::string& body) {
    // {"error":{"reason":"Declined"}} gives "Declined", while {"error":"Declined"} or an empty
    // reason falls through to "Unknown", so a refusal never carries a blank reason.
    const auto json = ParseObject(body);
    const auto error = json.is_object() ? json.find("error") : json.end();
    if (json.is_object() && error != json.end() && error->is_object()) {
        std::string reason = TextOf(*error, "reason");
        if (!reason.empty()) return reason;
    }
    return "Unknown";
}

}  // namespace

SandboxStoreService::SandboxStoreService(std::string serverUrl, std::string buyer, std::string country,
                                         std::string fail)
    : serverUrl_(std::move(serverUrl)), buyer_(std::move(buyer)), country_(std::move(country)),
      fail_(std::move(fail)) {}

// The fields must already be encoded, since they are used as they stand: as the body of a POST, or
// after "?" in the address of a GET.
void SandboxStoreService::Call(HttpRequest::Method method, const std::string& path, const std::string& fields,
                               std::function<void(bool, const std::string&, const std::string&)> done) {
    HttpRequest request;
    request.method = method;
    request.url = serverUrl_ + path;
    if (method == HttpRequest::Method::Post) {
        request.body = fields;
        request.contentType = std::string(WWWForm::kContentType);
    } else if (!fields.empty()) {
        request.url += "?" + fields;
    }
    request.timeout = kTimeout;
    // The weak copy expires when the service is destroyed. Callbacks such as those of Connect and
    // Restore capture this, so the test on arrival keeps a late answer from reaching a destroyed
    // object.
    std::weak_ptr<int> alive = alive_;
    HttpClient::Instance().Send(std::move(request), [alive, done](const std::optional<std::string>& text) {
        if (alive.expired()) return;
        if (!text) {
            done(false, {}, "PurchasingUnavailable");
            return;
        }
        const auto json = ParseObject(*text);
        // An answer can arrive as text and still be a refusal: anything but an object, or an
        // object with an "error" key, counts as failure.
        if (!json.is_object() || json.contains("error")) {
            done(false, {}, ReasonOf(*text));
            return;
        }
        done(true, *text, {});
    });
}

void SandboxStoreService::Connect(const std::vector<std::string>& consumable,
                                  const std::vector<std::string>& nonConsumable, Listener listener) {
    // Replaced even while a connection is running, so the latest listener hears the outcome; the
    // product lists of such a second call are ignored.
    listener_ = std::move(listener);
    if (connecting_) return;
    // This failure is reported before Connect returns, so the listener must cope with being called
    // from inside it.
    if (serverUrl_.empty() || !HttpClient::Instance().IsReachable()) {
        if (listener_.onConnected) listener_.onConnected(false, "PurchasingUnavailable");
        return;
    }
    wanted_ = consumable;
    wanted_.insert(wanted_.end(), nonConsumable.begin(), nonConsumable.end());
    connecting_ = true;
    WWWForm query;
    query.AddField("country", country_);
    if (!fail_.empty()) query.AddField("fail", fail_);
    Call(HttpRequest::Method::Get, "/sandbox-store/products", query.Encode(),
         [this](bool ok, const std::string& body, const std::string& reason) {
             if (!ok) {
                 connecting_ = false;
                 if (listener_.onConnected) listener_.onConnected(false, reason);
                 return;
             }
             const auto json = ParseObject(body);
             const std::string currency = TextOf(json, "currency");
             // Ends the life of the Product pointers FindProduct gave out earlier.
             products_.clear();
             const auto list = json.find("products");
             for (const auto& entry : list != json.end() && list->is_array() ? *list : nlohmann::json::array()) {
                 if (!entry.is_object()) continue;
                 Product product;
                 product.productId = TextOf(entry, "productId");
                 // Only what the game registered is sold to it.
                 if (std::find(wanted_.begin(), wanted_.end(), product.productId) == wanted_.end()) continue;
                 product.title = TextOf(entry, "title");
                 // Only the exact text "nonConsumable" counts; a product with a missing or unknown
                 // type is consumable, so SendPurchase does not note it in owned_.
                 product.consumable = TextOf(entry, "type") != "nonConsumable";
                 product.priceText = TextOf(entry, "price");
                 const auto value = entry.find("priceValue");
                 // A value sent as text, such as "2.99", gives 0 here; priceText is read
                 // separately and is not affected.
                 product.priceValue = value != entry.end() && value->is_number() ? value->get<double>() : 0;
                 product.currency = currency;
                 products_.push_back(std::move(product));
             }
             // On a first connection FindProduct gives nullptr until this callback sets
             // connected_, although products_ is already filled.
             ReadOwnedAndPending([this] {
                 connecting_ = false;
                 connected_ = true;
                 if (listener_.onConnected) listener_.onConnected(true, {});
             });
         });
}

// The non-consumables held, then the purchases never completed, which are delivered once the
// connection is reported ready (so the game has its controller when they arrive).
void SandboxStoreService::ReadOwnedAndPending(std::function<void()> then) {
    WWWForm buyer;
    buyer.AddField("buyer", buyer_);
    Call(HttpRequest::Method::Post, "/sandbox-store/restore", buyer.Encode(),
         [this, then, buyer](bool ok, const std::string& body, const std::string&) {
             // A failed read is not fatal: owned_ stays as it was, the pending purchases are still
             // asked for and the connection still becomes ready.
             if (ok) {
                 const auto json = ParseObject(body);
                 const auto list = json.find("purchases");
                 if (list != json.end() && list->is_array()) {
                     for (const auto& entry : *list) {
                         if (entry.is_object()) owned_.insert(TextOf(entry, "productId"));
                     }
                 }
             }
             // Asked from inside the first answer, so owned_ is filled before the connection is
             // reported ready.
             Call(HttpRequest::Method::Get, "/sandbox-store/pending", buyer.Encode(),
                  [this, then](bool pendingOk, const std::string& pending, const std::string&) {
                      then();
                      if (pendingOk) Deliver(pending);
                  });
         });
}

// Serves both the pending list and a restore. Purchases go out in the order of the list, and an
// answer without a "purchases" array delivers nothing.
void SandboxStoreService::Deliver(const std::string& body) {
    const auto json = ParseObject(body);
    const auto list = json.find("purchases");
    if (list == json.end() || !list->is_array()) return;
    for (const auto& entry : *list) {
        if (!entry.is_object()) continue;
        StoreService::Purchase purchase{TextOf(entry, "transactionId"), TextOf(entry, "productId"),
                                        TextOf(entry, "receipt")};
        // FinishPurchase names a purchase by its transaction id alone, so one without an id could
        // not be completed.
        if (purchase.transactionId.empty()) continue;
        if (listener_.onPurchased) listener_.onPurchased(purchase);
    }
}

// The pointer leads into products_ and holds only until a later Connect rebuilds the list; across
// callbacks keep the id instead, as Buy does.
const StoreService::Product* SandboxStoreService::FindProduct(const std::string& productId) const {
    if (!connected_) return nullptr;
    for (const auto& product : products_) {
        if (product.productId == productId) return &product;
    }
    return nullptr;
}

void SandboxStoreService::Buy(const std::string& productId) {
    const Product* product = FindProduct(productId);
    // No window opens for an id that cannot be sold. While connected the reason is
    // "ProductUnavailable"; before that FindProduct finds nothing for any id, so it is
    // "PurchasingUnavailable".
    if (!product) {
        if (listener_.onPurchaseFailed)
            listener_.onPurchaseFailed(productId, connected_ ? "ProductUnavailable" : "PurchasingUnavailable");
        return;
    }
    // The window hangs on the overlay layer, not on this service, so its answer may come after the
    // service is gone.
    std::weak_ptr<int> alive = alive_;
    window_ = StoreConfirmWindow::Open(product->title.empty() ? productId : product->title, product->priceText,
                             [this, alive, productId](bool confirmed) {
                                 if (alive.expired()) return;
                                 if (confirmed) {
                                     SendPurchase(productId);
                                 } else if (listener_.onPurchaseFailed) {
                                     listener_.onPurchaseFailed(productId, "UserCancelled");
                                 }
                             });
}

void SandboxStoreService::SendPurchase(const std::string& productId) {
    WWWForm form;
    form.AddField("buyer", buyer_);
    form.AddField("product", productId);
    if (!fail_.empty()) form.AddField("fail", fail_);
    Call(HttpRequest::Method::Post, "/sandbox-store/purchase", form.Encode(),
         [this, productId](bool ok, const std::string& body, const std::string& reason) {
             // Confirm leaves the window up, so it is closed here on success and failure alike,
             // before the listener hears the outcome.
             if (window_) window_->Close();
             if (!ok) {
                 if (listener_.onPurchaseFailed) listener_.onPurchaseFailed(productId, reason);
                 return;
             }
             const auto json = ParseObject(body);
             StoreService::Purchase purchase{TextOf(json, "transactionId"), TextOf(json, "productId"),
                                             TextOf(json, "receipt")};
             // Without a transaction id the purchase could not be finished later, so the answer is
             // treated as a failure.
             if (purchase.transactionId.empty()) {
                 if (listener_.onPurchaseFailed) listener_.onPurchaseFailed(productId, "Unknown");
                 return;
             }
             const Product* product = FindProduct(purchase.productId);
             // Noted before the listener is told, so HasPurchaseRecord is already true inside
             // onPurchased. The id is the one in the answer, not the one requested.
             if (product && !product->consumable) owned_.insert(purchase.productId);
             if (listener_.onPurchased) listener_.onPurchased(purchase);
         });
}

// Unlike the read during Connect, this one also hands the purchases to onPurchased and reports a
// failure to its caller.
void SandboxStoreService::Restore(std::function<void(bool, const std::string&)> done) {
    if (!connected_) {
        if (done) done(false, "PurchasingUnavailable");
        return;
    }
    WWWForm form;
    form.AddField("buyer", buyer_);
    if (!fail_.empty()) form.AddField("fail", fail_);
    Call(HttpRequest::Method::Post, "/sandbox-store/restore", form.Encode(),
         [this, done](bool ok, const std::string& body, const std::string& reason) {
             if (!ok) {
                 if (done) done(false, reason);
                 return;
             }
             const auto json = ParseObject(body);
             const auto list = json.find("purchases");
             // The whole list enters owned_ before the first purchase is delivered; as a set, it
             // takes repeated ids without effect.
             if (list != json.end() && list->is_array()) {
                 for (const auto& entry : *list) {
                     if (entry.is_object()) owned_.insert(TextOf(entry, "productId"));
                 }
             }
             // Must stay ahead of done, which tells the caller that the last restored purchase has
             // arrived.
             Deliver(body);
             if (done) done(true, {});
         });
}

void SandboxStoreService::FinishPurchase(const StoreService::Purchase& purchase) {
    WWWForm form;
    form.AddField("buyer", buyer_);
    form.AddField("transaction", purchase.transactionId);
    // The answer may come when the caller's purchase no longer exists, so the callback keeps its
    // own copy of the id.
    const std::string id = purchase.transactionId;
    Call(HttpRequest::Method::Post, "/sandbox-store/finish", form.Encode(),
         [id](bool ok, const std::string&, const std::string& reason) {
             // Not finished, the store delivers it again at the next connection; the grant is kept
             // by its transaction id, so that does no harm.
             if (!ok) Log::Error(Log::Text("Store could not complete purchase ", id, " : ", reason));
         });
}

}  // namespace pomerel

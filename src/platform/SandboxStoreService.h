#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "platform/HttpRequest.h"
#include "platform/StoreConfirmWindow.h"
#include "platform/StoreService.h"

namespace pomerel {

// The store of this build: the sandbox store served by the game's own server ("/sandbox-store/…"),
// reached through the HTTP client, so its answers come back from the worker thread on the main
// thread after the network's own delay.  The buyer is the store account, the device's id.
//
// Connecting reads the products with their prices in the currency of the device's country, then the
// purchases not yet completed (delivered again, as a real store does after a restart) and the
// non-consumables the buyer owns.  A purchase opens the store's confirmation window
// (StoreConfirmWindow); Cancel fails it with "UserCancelled", Confirm asks the server, which signs the
// receipt.  With no server (offline) nothing connects, so no purchase can start.
class SandboxStoreService : public StoreService {
public:
    // `fail`: what the sandbox store is asked to fail ("connect", "purchase", "restore"; empty for
    // nothing), sent along with each call (the game's --store-fail option, and tests).
    SandboxStoreService(std::string serverUrl, std::string buyer, std::string country, std::string fail = {});

    void SetFail(std::string fail) { fail_ = std::move(fail); }

    void Connect(const std::vector<std::string>& consumable, const std::vector<std::string>& nonConsumable,
                 Listener listener) override;
    bool IsConnected() const override { return connected_; }
    const Product* FindProduct(const std::string& productId) const override;
    void Buy(const std::string& productId) override;
    void Restore(std::function<void(bool ok, const std::string& reason)> done) override;
    bool HasPurchaseRecord(const std::string& productId) const override { return owned_.count(productId) > 0; }
    void FinishPurchase(const StoreService::Purchase& purchase) override;

    static constexpr double kTimeout = 15.0;

private:
    // An answer's JSON object, or nothing; `reason` gets the store's reason for a refusal.
    void Call(HttpRequest::Method method, const std::string& path, const std::string& fields,
              std::function<void(bool ok, const std::string& body, const std::string& reason)> done);
    void ReadOwnedAndPending(std::function<void()> then);
    void Deliver(const std::string& body);
    void SendPurchase(const std::string& productId);

    std::string serverUrl_;
    std::string buyer_;
    std::string country_;
    std::string fail_;
    Listener listener_;
    bool connected_ = false;
    bool connecting_ = false;
    std::vector<std::string> wanted_;  // the products the game registered
    std::vector<Product> products_;
    std::set<std::string> owned_;  // non-consumables the buyer holds
    WeakNode<StoreConfirmWindow> window_;  // open while a purchase is under way
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace pomerel

#include "platform/StoreService.h"

namespace pomerel {

namespace {

// The store of a build that has none: it never connects, so nothing can be bought.
class NoStore : public StoreService {
public:
    void Connect(const std::vector<std::string>&, const std::vector<std::string>&, Listener listener) override {
        if (listener.onConnected) listener.onConnected(false, "PurchasingUnavailable");
    }
    bool IsConnected() const override { return false; }
    const Product* FindProduct(const std::string&) const override { return nullptr; }
    void Buy(const std::string&) override {}
    void Restore(std::function<void(bool, const std::string&)> done) override {
        if (done) done(false, "PurchasingUnavailable");
    }
    bool HasPurchaseRecord(const std::string&) const override { return false; }
    void FinishPurchase(const Purchase&) override {}
};

// Created at first use; the reference lets Install replace the pointer itself.
std::shared_ptr<StoreService>& Installed() {
    static std::shared_ptr<StoreService> service = std::make_shared<NoStore>();
    return service;
}

}  // namespace

StoreService& StoreService::Current() { return *Installed(); }

// A null service becomes a new NoStore, so Current never dereferences null. The old store may be
// destroyed here, so do not keep references from Current across this call.
void StoreService::Install(std::shared_ptr<StoreService> service) {
    Installed() = service ? std::move(service) : std::make_shared<NoStore>();
}

}  // namespace pomerel

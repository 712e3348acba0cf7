/*
 * Buys and restores products through the StoreService and turns each purchase into coins, items or
 * an effect for the player. SetupIap connects, and the store's answers to Buy and Restore come
 * back through the listener. OnPurchased grants first, then finishes the purchase with the store,
 * sends the receipt of a new grant and finally answers the waiting caller. performMode and
 * onFinish describe the flow in progress, and EndFlow clears both. A purchase that arrives while
 * no flow is open is granted in the same way, only without a caller to answer.
 */
#include "monetization/StoreManager.h"

#include "data/GameData.h"
#include "foundation/Define.h"
#include "foundation/Log.h"
#include "net/KelWWW.h"
#include "net/ServerEnvelope.h"
#include "net/SyncManager.h"

namespace pomerel {

namespace {

// Transaction ids become part of a stored key; a store's are short.
bool IsGoodTransactionId(const std::string& id) {
    return !id.empty() && id.size() <= 128;
}

}  // namespace

// The list is built once, on first use, and is not changed afterwards, so the pointers that Find
// returns stay valid. Grant looks products up here, so a product missing from this list gives the
// player no coins, items or effect.
const std::vector<StoreManager::Product>& StoreManager::Catalogue() {
    static const std::vector<Product> products = {
        {Define::IAP_COIN_2, true, 150, 0, Effect::None},
        {Define::IAP_COIN_6, true, 500, 0, Effect::None},
        {Define::IAP_COIN_10, true, 1000, 0, Effect::None},
        {Define::IAP_COIN_23, true, 2500, 0, Effect::None},
        {Define::IAP_COIN_44, true, 5000, 0, Effect::None},
        {Define::IAP_COIN_80, true, 10000, 0, Effect::None},
        {Define::IAP_BUNDLE_2, true, 200, 1, Effect::BeginnersBundle},
        {Define::IAP_BUNDLE_7, true, 500, 1, Effect::None},
        {Define::IAP_BUNDLE_15, true, 1100, 3, Effect::None},
        {Define::IAP_BUNDLE_30, true, 2200, 7, Effect::None},
        {Define::IAP_BUNDLE_50, true, 4000, 12, Effect::None},
        {Define::IAP_BUNDLE_100, true, 9000, 25, Effect::None},
        {Define::IAP_SPECIAL_30, true, 3000, 7, Effect::None},
        {Define::IAP_ADS_FREE, false, 0, 0, Effect::AdsFree},
    };
    return products;
}

const StoreManager::Product* StoreManager::Find(std::string_view productId) {
    for (const auto& product : Catalogue()) {
        if (product.productId == productId) return &product;
    }
    return nullptr;
}

// This list is kept by hand beside Catalogue. A new consumable has to be added to both: here so
// that SetupForGame registers it with the store, and there so that Grant knows what it is worth.
std::vector<std::string> StoreManager::ConsumablesInShopOrder() {
    return {std::string(Define::IAP_BUNDLE_100), std::string(Define::IAP_BUNDLE_50),
            std::string(Define::IAP_BUNDLE_30),  std::string(Define::IAP_BUNDLE_15),
            std::string(Define::IAP_BUNDLE_7),   std::string(Define::IAP_BUNDLE_2),
            std::string(Define::IAP_SPECIAL_30), std::string(Define::IAP_COIN_80),
            std::string(Define::IAP_COIN_44),    std::string(Define::IAP_COIN_23),
            std::string(Define::IAP_COIN_10),    std::string(Define::IAP_COIN_6),
            std::string(Define::IAP_COIN_2)};
}

StoreService::Listener StoreManager::MakeListener() {
    return {[this](bool ready, const std::string& reason) { OnConnected(ready, reason); },
            [this](const StoreService::Purchase& purchase) { OnPurchased(purchase); },
            [this](const std::string& productId, const std::string& reason) { OnPurchaseFailed(productId, reason); }};
}

void StoreManager::SetupIap(std::vector<std::string> consumable, std::vector<std::string> nonConsumable,
                            std::function<void(bool)> onInit) {
    // Once connected, a call does nothing and does not run onInit, so PerformIAP checks isInit
    // itself before it comes here.
    if (isInit) return;
    _consumable = std::move(consumable);
    _nonConsumable = std::move(nonConsumable);
    onInitCallback = std::move(onInit);
    StoreService::Current().Connect(_consumable, _nonConsumable, MakeListener());
}

void StoreManager::SetupForGame() {
    SetupIap(ConsumablesInShopOrder(), {std::string(Define::IAP_ADS_FREE)}, nullptr);
}

void StoreManager::OnConnected(bool ready, const std::string& reason) {
    // Taken out of the member before it runs, because after a failed connection the callback may
    // call SetupIap again, and clearing the member afterwards would wipe the new callback.
    auto callback = std::move(onInitCallback);
    onInitCallback = nullptr;
    if (!ready) {
        Log::Error(Log::Text("Store connection failed : ", reason));
        if (callback) callback(false);
        return;
    }
    // Has to be set before the steps below: SimpleRestoreIAP answers false without it, and a
    // purchase waiting in the callback would try to connect again.
    isInit = true;
    // A player who bought the ad removal on another install gets it back without asking.
    if (!GameData::Instance().IsAdsFree()) {
        SimpleRestoreIAP(std::string(Define::IAP_ADS_FREE), [](bool success, const std::string&) {
            if (success) GameData::Instance().SetIsAdsFree(true);
        });
    }
    if (callback) callback(true);
}

void StoreManager::PerformIAP(const std::string& productId, std::function<void(bool, const std::string&)> done) {
    // One purchase at a time: one being completed, or one waiting for the store's answer.
    if (purchasedProduct || (onFinish && performMode == Mode::Purchase)) {
        if (done) done(false, {});
        return;
    }
    if (!isInit) {
        // Connect first, then buy; a store that cannot be reached fails the purchase.
        SetupIap(_consumable.empty() ? ConsumablesInShopOrder() : _consumable,
                 _nonConsumable.empty() ? std::vector<std::string>{std::string(Define::IAP_ADS_FREE)}
                                        : _nonConsumable,
                 [this, productId, done](bool ok) {
                     if (ok) {
                         // isInit is true by now, so this second call goes on to Buy instead of
                         // coming back to the connection step.
                         PerformIAP(productId, done);
                     } else if (done) {
                         done(false, {});
                     }
                 });
        return;
    }
    // The mode and the callback are stored before Buy, so they are in place however soon the store
    // answers.
    performMode = Mode::Purchase;
    onFinish = std::move(done);
    StoreService::Current().Buy(productId);
}

void StoreManager::RestoreIAP(std::function<void(bool)> done) {
    // Unlike PerformIAP, a restore does not connect by itself, and it is refused while any other
    // flow still waits for its answer.
    if (!isInit || purchasedProduct || onFinish) {
        if (done) done(false);
        return;
    }
    performMode = Mode::Restore;
    onFinish = [done](bool success, const std::string&) {
        if (done) done(success);
    };
    // Restored purchases arrive through OnPurchased, and the first one ends this flow with true.
    // Further ones are still granted, but the caller is not answered a second time.
    StoreService::Current().Restore([this](bool ok, const std::string& reason) {
        if (performMode != Mode::Restore || !onFinish) return;  // a restored purchase finished it
        if (!ok) Log::Error(Log::Text("Restore failed : ", reason));
        // Nothing to restore is still a restore that worked.
        EndFlow(ok, {});
    });
}

// Answers before it returns, from the records the store already holds; it starts no restore and
// grants nothing itself. `done` receives the product id on success and an empty string otherwise.
void StoreManager::SimpleRestoreIAP(const std::string& productId,
                                    std::function<void(bool, const std::string&)> done) {
    auto& store = StoreService::Current();
    const bool held = isInit && store.FindProduct(productId) && store.HasPurchaseRecord(productId);
    if (done) done(held, held ? productId : std::string());
}

std::string StoreManager::GetLocalizedPrice(const std::string& productId) const {
    const auto* product = StoreService::Current().FindProduct(productId);
    return product ? product->priceText : std::string();
}

void StoreManager::OnPurchased(const StoreService::Purchase& purchase) {
    // The transaction id is what keeps a purchase from being granted twice. Without a usable one
    // the purchase is neither granted nor finished with the store.
    if (!IsGoodTransactionId(purchase.transactionId)) {
        Log::Error(Log::Text("Inapp purchase failed : ", "InvalidTransaction"));
        // A restore stays open here and is ended by its own callback in RestoreIAP.
        if (performMode == Mode::Purchase) EndFlow(false, {});
        return;
    }
    // Marks a purchase as being completed until the reset at the end. PerformIAP and RestoreIAP
    // refuse while it is set, also when they are called from the caller's callback or from a
    // listener of OnPurchaseGranted.
    purchasedProduct = purchase;
    const bool granted = Grant(purchase);
    // Only now that the grant is on disk may the store forget the purchase.
    StoreService::Current().FinishPurchase(purchase);
    // A purchase that was granted before is still finished with the store, but its receipt is not
    // sent again. The waiting caller hears success either way.
    if (granted) SendReceipt(purchase);
    if (onFinish) {
        // Only a newly granted purchase made in a purchase flow counts as revenue; restored and
        // repeated ones do not.
        if (performMode == Mode::Purchase && granted) ReportRevenue(purchase);
        EndFlow(true, purchase.productId);
    }
    purchasedProduct.reset();
}

void StoreManager::OnPurchaseFailed(const std::string& productId, const std::string& reason) {
    Log::Error(Log::Text("Inapp purchase failed : ", reason));
    (void)productId;
    // One failed product does not end a restore, which waits for its own answer.
    if (performMode == Mode::Purchase) EndFlow(false, {});
}

void StoreManager::EndFlow(bool success, const std::string& productId) {
    // The flow is cleared before the callback runs, so after a failed purchase the callback can
    // start another one without having its state wiped here.
    auto callback = std::move(onFinish);
    onFinish = nullptr;
    performMode = Mode::NotSet;
    if (callback) callback(success, productId);
}

bool StoreManager::Grant(const StoreService::Purchase& purchase) {
    GameData::PurchaseGrant grant;
    // A product the game does not know grants nothing but is still counted and synced.
    if (const Product* product = Find(purchase.productId)) {
        grant.coins = product->coins;
        grant.items = product->items;
        grant.beginnersBundle = product->effect == Effect::BeginnersBundle;
        grant.adsFree = product->effect == Effect::AdsFree;
    }
    // The counter needs a key even when the store gives no product id.
    grant.counterKey = purchase.productId.empty() ? "IAP_UNKNOWN_PRODUCT" : purchase.productId;
    // The key comes from the transaction, not the product, so buying the same coins twice grants
    // twice, while one transaction delivered again, for example after the game stopped before
    // FinishPurchase, is refused by GrantPurchase.
    grant.grantKey = GrantKey(purchase.transactionId);
    if (!GameData::Instance().GrantPurchase(grant)) {
        Log::Error(Log::Text("Store purchase ", purchase.transactionId, " was granted before"));
        return false;
    }
    // Reached only for a new grant. The sync and the event come after GrantPurchase, so both work
    // with the player's updated data.
    SyncManager::Instance().SyncUser(false, StageSyncMode::None, nullptr);
    OnPurchaseGranted.Raise(purchase.productId);
    return true;
}

void StoreManager::ReportRevenue(const StoreService::Purchase& purchase) {
    // A product the store cannot describe is still reported, with price 0 and empty texts.
    Revenue revenue{purchase.transactionId, purchase.productId, 0, {}, {}};
    if (const auto* product = StoreService::Current().FindProduct(purchase.productId)) {
        revenue.price = product->priceValue;
        revenue.priceText = product->priceText;
        revenue.currency = product->currency;
    }
    Log::Error(Log::Text("Store revenue : ", revenue.productId, " ", revenue.priceText, " (", revenue.currency,
                         ")"));
    OnRevenue.Raise(revenue);
}

// The server records every receipt once and refuses a forged one; its verdict is logged.  A player
// who is not logged in sends it under the device's id.
void StoreManager::SendReceipt(const StoreService::Purchase& purchase) {
    const auto& sync = SyncManager::Instance();
    const ClientInfo& client = sync.client;
    // Without a server address no receipt is sent. The grant does not depend on it, as it was made
    // before this call.
    if (client.serverUrl.empty()) return;
    ServerEnvelope::Params params;
    params["deviceID"] = client.RequestDeviceId();
    params["platform"] = client.platform;
    params["bundleID"] = client.bundleID;
    params["appVersion"] = client.appVersion;
    if (!sync.SessionToken().empty()) params["sessionToken"] = sync.SessionToken();
    params["receipt"] = purchase.receipt;
    // The answer can arrive after the purchase object is gone, so the lambda keeps its own copy of
    // the id for the log.
    const std::string id = purchase.transactionId;
    KelWWW::Instance().POST(
        client.serverUrl + kVerifyPath, ServerEnvelope::Form(params),
        [id](const std::optional<std::string>& text) {
            const auto answer = ServerEnvelope::Read(text);
            if (!answer.ok) {
                Log::Error(Log::Text("Store receipt ", id, " not accepted by the server : ",
                                     answer.message.empty() ? "no answer" : answer.message));
            }
        },
        SyncManager::kRequestTimeout);
}

}  // namespace pomerel

// Buying through StoreManager against the sandbox store of the real server: what the player gets on
// the real settings file, once, whatever the store delivers and however often.
#include <vector>

#include "StoreFixture.h"
#include "foundation/Define.h"
#include "foundation/Log.h"

namespace pomerel::test {
namespace {

const std::string kBundle30(Define::IAP_BUNDLE_30);
const std::string kAdFree(Define::IAP_ADS_FREE);
const std::string kCoin2(Define::IAP_COIN_2);

using StoreManagerTest = StoreFixture;

TEST_F(StoreManagerTest, AConfirmedPurchaseIsGrantedOnceAndCompletedWithTheStore) {
    std::vector<StoreManager::Revenue> revenue;
    auto listening = StoreManager::OnRevenue.Subscribe([&](const StoreManager::Revenue& r) { revenue.push_back(r); });
    EXPECT_EQ(StoreManager::Instance().GetLocalizedPrice(kBundle30), "$29.99");
    EXPECT_EQ(StoreManager::Instance().GetLocalizedPrice("com.korvanta.pomerel.iap.nothing"), "");

    const auto outcome = Buy(kBundle30);
    EXPECT_TRUE(outcome.success);
    EXPECT_EQ(outcome.productId, kBundle30);
    EXPECT_EQ(outcome.reports, 1);
    EXPECT_EQ(Data().Coin(), 200 + 2200);
    EXPECT_EQ(Data().CoinDiff(), 2200);
    for (auto type : {UserItemType::Hammer, UserItemType::Horizontal, UserItemType::Vertical, UserItemType::Shuffle,
                      UserItemType::BoostRocket, UserItemType::BoostBomb, UserItemType::BoostRainbow}) {
        EXPECT_EQ(Data().ItemCount(type), 3 + 7);
        EXPECT_EQ(Data().ItemDiff(type), 7);
    }
    EXPECT_EQ(SettingsStore::Current().GetInt(kBundle30, 0), 1);
    ASSERT_EQ(revenue.size(), 1u);
    EXPECT_EQ(revenue[0].productId, kBundle30);
    EXPECT_DOUBLE_EQ(revenue[0].price, 29.99);
    EXPECT_EQ(revenue[0].currency, "USD");
    EXPECT_EQ(PendingCount(), 0u) << "the store was told the purchase is complete";
    EXPECT_EQ(Window(), nullptr) << "the store's window closes once the store has answered";

    // After a restart the grant is still there, and nothing is delivered again.
    Launch();
    EXPECT_EQ(Data().Coin(), 200 + 2200);
    EXPECT_EQ(Data().ItemHammer(), 10);
}

TEST_F(StoreManagerTest, ACancelledOrFailedPurchaseGrantsNothing) {
    struct Case {
        const char* what;
        const char* fail;
        const char* button;
        const char* reason;
    };
    const Case cases[] = {
        {"cancelled in the store's window", "", StoreConfirmWindow::kCancel, "UserCancelled"},
        {"declined by the store", "purchase", StoreConfirmWindow::kConfirm, "PaymentDeclined"},
    };
    for (const auto& c : cases) {
        store->SetFail(c.fail);
        LogCapture log;
        const auto outcome = Buy(kCoin2, c.button);
        EXPECT_FALSE(outcome.success) << c.what;
        EXPECT_EQ(outcome.productId, "") << c.what;
        EXPECT_EQ(outcome.reports, 1) << c.what;
        EXPECT_TRUE(log.Contains(std::string("Inapp purchase failed : ") + c.reason)) << c.what;
        EXPECT_EQ(Data().Coin(), 200) << c.what;
        EXPECT_EQ(Data().CoinDiff(), 0) << c.what;
        EXPECT_EQ(SettingsStore::Current().GetInt(kCoin2, 0), 0) << c.what;
    }
    EXPECT_EQ(PendingCount(), 0u);
    // The next purchase works again.
    store->SetFail("");
    EXPECT_TRUE(Buy(kCoin2).success);
    EXPECT_EQ(Data().Coin(), 350);
}

TEST_F(StoreManagerTest, TheAdRemovalComesBackOnANewInstallAndARestoreGrantsItOnce) {
    std::vector<StoreManager::Revenue> revenue;
    auto listening = StoreManager::OnRevenue.Subscribe([&](const StoreManager::Revenue& r) { revenue.push_back(r); });
    ASSERT_TRUE(Buy(kAdFree).success);
    EXPECT_TRUE(Data().IsAdsFree());
    EXPECT_EQ(SettingsStore::Current().GetInt("IS_ADS_FREE", 0), 123);
    EXPECT_EQ(revenue.size(), 1u);

    // A new install on the same store account: ad-free again at connection, without asking.
    SettingsStore::Current().DeleteAll();
    Launch();
    EXPECT_TRUE(Data().IsAdsFree());
    StoreManager::Instance().SimpleRestoreIAP(kAdFree, [](bool ok, const std::string& id) {
        EXPECT_TRUE(ok);
        EXPECT_EQ(id, std::string(Define::IAP_ADS_FREE));
    });

    // The shop's restore: the purchase is delivered and granted once, however often it is asked.
    for (int round = 0; round < 2; ++round) {
        std::optional<bool> restored;
        StoreManager::Instance().RestoreIAP([&](bool ok) { restored = ok; });
        ASSERT_TRUE(PumpUntil([&] { return restored.has_value(); }));
        Settle();
        EXPECT_TRUE(*restored);
        EXPECT_EQ(SettingsStore::Current().GetInt(kAdFree, 0), 1) << "counted once, round " << round;
    }
    EXPECT_EQ(revenue.size(), 1u) << "a restore is no revenue";

    // A restore the store cannot answer fails.
    store->SetFail("restore");
    std::optional<bool> restored;
    StoreManager::Instance().RestoreIAP([&](bool ok) { restored = ok; });
    ASSERT_TRUE(PumpUntil([&] { return restored.has_value(); }));
    EXPECT_FALSE(*restored);
}

TEST_F(StoreManagerTest, APurchaseNobodyWaitsForIsGrantedAndOneDeliveredTwiceOnlyOnce) {
    // The player paid, but the game was gone before it heard (bought straight at the store).
    const auto bought = StoreCall("/sandbox-store/purchase", {{"buyer", kBuyer}, {"product", kCoin2}});
    ASSERT_TRUE(bought.contains("transactionId")) << bought;
    std::vector<std::string> granted;
    auto listening = StoreManager::OnPurchaseGranted.Subscribe([&](const std::string& id) {
        granted.push_back(id);
        // The network goes right after the grant: the store never hears the purchase is complete.
        HttpClient::Instance().SetReachable(false);
    });
    {
        LogCapture log;
        Launch();  // the store delivers it at connection, while no purchase flow runs
        EXPECT_TRUE(log.Contains("Store could not complete purchase"));
    }
    HttpClient::Instance().SetReachable(true);
    EXPECT_EQ(Data().Coin(), 350);
    EXPECT_EQ(granted.size(), 1u);
    EXPECT_EQ(PendingCount(), 1u);

    // The next launch gets it again: completed with the store, not granted a second time.
    LogCapture log;
    Launch();
    EXPECT_EQ(Data().Coin(), 350);
    EXPECT_EQ(Data().CoinDiff(), 150);
    EXPECT_EQ(SettingsStore::Current().GetInt(kCoin2, 0), 1);
    EXPECT_EQ(granted.size(), 1u);
    EXPECT_TRUE(log.Contains("was granted before"));
    EXPECT_EQ(PendingCount(), 0u);
}

TEST_F(StoreManagerTest, OfflineNothingCanBeBought) {
    Launch(false);
    HttpClient::Instance().SetReachable(false);  // no network, as --offline plays
    StoreManager::Instance().SetupForGame();
    EXPECT_FALSE(StoreManager::Instance().IsInit());
    EXPECT_EQ(StoreManager::Instance().GetLocalizedPrice(kCoin2), "");
    std::optional<bool> restored;
    StoreManager::Instance().RestoreIAP([&](bool ok) { restored = ok; });
    EXPECT_EQ(restored, false);
    const auto outcome = Buy(kCoin2, nullptr);
    EXPECT_FALSE(outcome.success);
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(Data().Coin(), 200);
    HttpClient::Instance().SetReachable(true);
}

TEST_F(StoreManagerTest, APurchaseBeforeTheConnectionConnectsFirst) {
    Launch(false);
    const auto outcome = Buy(kCoin2);
    EXPECT_TRUE(outcome.success);
    EXPECT_EQ(Data().Coin(), 350);
    // A store that cannot be reached fails the purchase.
    Launch(false);
    store->SetFail("connect");
    const auto failed = Buy(kCoin2, nullptr);
    EXPECT_FALSE(failed.success);
    EXPECT_EQ(Data().Coin(), 350);
}

}  // namespace
}  // namespace pomerel::test

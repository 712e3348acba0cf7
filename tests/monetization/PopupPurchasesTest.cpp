// Buying from the selling popups against the sandbox store of the real server, on a real settings
// file: the popup's button, the store's window confirmed, and what the player holds afterwards.  A
// purchase is granted once, and the same receipt delivered again at the next launch grants nothing.
#include <chrono>
#include <functional>

#include "StoreFixture.h"
#include "config/ConfigManager.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "foundation/Define.h"
#include "foundation/Log.h"
#include "foundation/Timeline.h"
#include "screens/meta/ExitPopup.h"
#include "screens/meta/MetaScreens.h"
#include "screens/meta/RemoveAdsPopup.h"
#include "screens/meta/ShopPopup.h"
#include "screens/meta/SpecialOfferPopup.h"

namespace pomerel::test {
namespace {

// What a purchase can give: coins, the seven stocks together, and the ad removal.
struct Holdings {
    int coins = 0, items = 0;
    bool adsFree = false;
    bool operator==(const Holdings&) const = default;
};

void PrintTo(const Holdings& h, std::ostream* os) {
    *os << "{coins " << h.coins << ", items " << h.items << (h.adsFree ? ", ad-free}" : "}");
}

Holdings Now() {
    GameData& data = GameData::Instance();
    Holdings h{data.Coin(), 0, data.IsAdsFree()};
    for (int t = 1; t <= 7; ++t) h.items += data.ItemCount(static_cast<UserItemType>(t));
    return h;
}

Holdings Plus(Holdings h, int coins, int eachItem, bool adsFree = false) {
    return {h.coins + coins, h.items + 7 * eachItem, h.adsFree || adsFree};
}

class PopupPurchases : public StoreFixture {
protected:
    void Start() {
        Launch();
        RegisterMetaScreens();
    }
    // Presses the named button of the popup (or of anything under it).
    static void Press(Node& popup, const char* name) {
        auto* button = dynamic_cast<Button*>(popup.Find(name));
        ASSERT_NE(button, nullptr) << name;
        button->Click();
    }
};

TEST_F(PopupPurchases, EachPopupGrantsWhatItSoldOnceAndTheSameReceiptAgainGrantsNothing) {
    struct Case {
        const char* what;
        const char* popupTemplate;
        const char* button;
        int coins, eachItem;
        bool adsFree;
    };
    const Case cases[] = {
        {"shop: beginner's bundle", "POPUP_SHOP", "btnBundle2", 200, 1, false},
        {"shop: bundle 7", "POPUP_SHOP", "btnBundle7", 500, 1, false},
        {"shop: bundle 15", "POPUP_SHOP", "btnBundle15", 1100, 3, false},
        {"shop: bundle 30", "POPUP_SHOP", "btnBundle30", 2200, 7, false},
        {"shop: bundle 50", "POPUP_SHOP", "btnBundle50", 4000, 12, false},
        {"shop: bundle 100", "POPUP_SHOP", "btnBundle100", 9000, 25, false},
        {"shop: coins 2", "POPUP_SHOP", "btnCoin2", 150, 0, false},
        {"shop: coins 6", "POPUP_SHOP", "btnCoin6", 500, 0, false},
        {"shop: coins 10", "POPUP_SHOP", "btnCoin10", 1000, 0, false},
        {"shop: coins 23", "POPUP_SHOP", "btnCoin23", 2500, 0, false},
        {"shop: coins 44", "POPUP_SHOP", "btnCoin44", 5000, 0, false},
        {"shop: coins 80", "POPUP_SHOP", "btnCoin80", 10000, 0, false},
        {"shop: no ads", "POPUP_SHOP", "btnAdsFree", 0, 0, true},
        {"special offer", "POPUP_SPECIAL_OFFER", "btnBuy", 3000, 7, false},
        {"remove ads", "POPUP_REMOVE_ADS", "btnBuy", 0, 0, true},
        // The native area's offer, shown while no native ad has loaded, opens the special offer
        // and buys it.
        {"exit popup's offer", "POPUP_EXIT", "btnShopBuy", 3000, 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new player with a store account of their own for each: no ad removal, no bundle.
        SettingsStore::Current().DeleteAll();
        buyer = std::string("popup-buyer-") + c.button + "-" + c.popupTemplate;
        Start();
        const Holdings before = Now();
        int grants = 0;
        auto granted = StoreManager::OnPurchaseGranted.Subscribe([&](const std::string&) {
            ++grants;
            // The network goes right after the grant: the store never hears it is complete, so it
            // delivers the same purchase again at the next launch.
            HttpClient::Instance().SetReachable(false);
        });
        {
            Node parent;
            auto* popup = KelPopup::Create<KelPopup>(c.popupTemplate, parent);
            ASSERT_NE(popup, nullptr);
            Press(*popup, c.button);
            Timeline::Main().AdvanceBy(0.1);  // the exit popup opens the offer, which buys a moment later
            ASSERT_TRUE(PumpUntil([] { return Window() != nullptr; })) << "no store window";
            ASSERT_TRUE(Tap(StoreConfirmWindow::kConfirm));
            ASSERT_TRUE(PumpUntil([&] { return grants > 0; })) << "nothing granted";
            Settle();
            HttpClient::Instance().SetReachable(true);
            Timeline::Main().AdvanceBy(0.1);
            EXPECT_EQ(grants, 1);
            EXPECT_EQ(Now(), Plus(before, c.coins, c.eachItem, c.adsFree));
            EXPECT_EQ(Window(), nullptr);
            while (KelPopup::GetPopupCount() > 0) KelPopup::Popups().back()->KelPopup::Close();
        }
        granted = {};
        const Holdings after = Now();
        LogCapture log;
        Start();  // the store delivers the purchase again at connection
        EXPECT_TRUE(log.Contains("was granted before"));
        EXPECT_EQ(Now(), after) << "the same receipt grants nothing";
        EXPECT_EQ(PendingCount(), 0u) << "completed with the store this time";
    }
}

TEST_F(PopupPurchases, TheShopOpensTheRunningOfferOverItselfUntilItIsBoughtAndAgainOnceItRestarts) {
    SettingsStore::Current().DeleteAll();
    buyer = "offer-over-the-shop";
    Start();
    ConfigManager::Instance().SHOP_SPECIAL_OFFER_RATE = 100;
    GameData& data = GameData::Instance();
    data.specialOfferTime = GameData::Clock::now() + std::chrono::hours(2);
    auto top = [] { return KelPopup::Popups().back()->TypeName(); };
    Node parent;
    auto* shop = KelPopup::Create<ShopPopup>("POPUP_SHOP", parent);
    bool reported = false;
    shop->onClose = [&](bool bought) { reported = bought; };
    ASSERT_EQ(top(), "SpecialOfferPopup") << "the running offer opens over the shop";
    const Holdings before = Now();
    Press(*KelPopup::Popups().back(), "btnBuy");
    ASSERT_TRUE(PumpUntil([] { return Window() != nullptr; })) << "no store window";
    ASSERT_TRUE(Tap(StoreConfirmWindow::kConfirm));
    ASSERT_TRUE(PumpUntil([&] { return top() == "ShopSuccessPopup"; })) << "no confirmation";
    Settle();
    EXPECT_EQ(Now(), Plus(before, 3000, 7));
    Press(*KelPopup::Popups().back(), "btnOk");
    Timeline::Main().AdvanceBy(3.0);  // the offer counts its coins up and closes itself
    ASSERT_EQ(top(), "ShopPopup");
    EXPECT_EQ(shop->txtUserCoin->Text(), Define::numFormat(data.Coin())) << "the shop's counter is rewritten";
    shop->OnClickClose();
    EXPECT_TRUE(reported) << "the shop's opener hears that something was bought";
    Timeline::Main().AdvanceBy(1.0);

    // Bought: the shop opens alone while the same offer runs.
    KelPopup::Create<ShopPopup>("POPUP_SHOP", parent);
    EXPECT_EQ(top(), "ShopPopup");
    while (KelPopup::GetPopupCount() > 0) KelPopup::Popups().back()->KelPopup::Close();
    // A restarted offer is a new one, offered again.
    data.specialOfferTime = GameData::Clock::now() + std::chrono::hours(2);
    KelPopup::Create<ShopPopup>("POPUP_SHOP", parent);
    EXPECT_EQ(top(), "SpecialOfferPopup");
    while (KelPopup::GetPopupCount() > 0) KelPopup::Popups().back()->KelPopup::Close();
}

}  // namespace
}  // namespace pomerel::test

/*
 * Sells the products of one fixed table and shows what the player gained. The constructor turns
 * the table into panels, and a tap goes through Buy to StoreManager, whose answer reaches
 * OnPurchasePerformed. That opens a confirmation, and closing it lets CountCoinsUp run the counter
 * from the old balance to the new one. Purchases, videos and restores share isInProgress, so they
 * exclude one another and closing by button waits for them. Their callbacks hold a weak reference,
 * because the popup may be gone when they answer.
 */
#include "screens/meta/ShopPopup.h"

#include <algorithm>

#include "audio/MusicManager.h"
#include "audio/SFXManager.h"
#include "config/ConfigManager.h"
#include "data/GameData.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "foundation/Define.h"
#include "foundation/Log.h"
#include "foundation/Random.h"
#include "foundation/Translate.h"
#include "monetization/AdsManager.h"
#include "monetization/StoreManager.h"
#include "screens/meta/Indicator.h"
#include "screens/meta/KelAnimation.h"
#include "screens/meta/PrefabPool.h"
#include "screens/meta/SceneRoutes.h"
#include "screens/meta/ShopSuccessPopup.h"
#include "screens/meta/SpecialOfferPopup.h"

namespace pomerel {

const std::vector<ShopPopup::Product>& ShopPopup::Products() {
    // The constructor matches the handlers "Bundle2" and "AdsFree" to fill objBeginnerBundle and
    // objAdsFree, which later code uses without a null check. Renaming or removing either row
    // means changing those places too.
    static const std::vector<Product> products{
        {"Bundle2", "IAP_BUNDLE_2", "com.korvanta.pomerel.iap.bundle2", 200, 1},
        {"Bundle7", "IAP_BUNDLE_7", "com.korvanta.pomerel.iap.bundle7", 500, 1},
        {"Bundle15", "IAP_BUNDLE_15", "com.korvanta.pomerel.iap.bundle15", 1100, 3},
        {"Bundle30", "IAP_BUNDLE_30", "com.korvanta.pomerel.iap.bundle30", 2200, 7},
        {"Bundle50", "IAP_BUNDLE_50", "com.korvanta.pomerel.iap.bundle50", 4000, 12},
        {"Bundle100", "IAP_BUNDLE_100", "com.korvanta.pomerel.iap.bundle100", 9000, 25},
        {"Coin2", "IAP_COIN_2", "com.korvanta.pomerel.iap.coin2", 150, 0},
        {"Coin6", "IAP_COIN_6", "com.korvanta.pomerel.iap.coin6", 500, 0},
        {"Coin10", "IAP_COIN_10", "com.korvanta.pomerel.iap.coin10", 1000, 0},
        {"Coin23", "IAP_COIN_23", "com.korvanta.pomerel.iap.coin23", 2500, 0},
        {"Coin44", "IAP_COIN_44", "com.korvanta.pomerel.iap.coin44", 5000, 0},
        {"Coin80", "IAP_COIN_80", "com.korvanta.pomerel.iap.coin80", 10000, 0},
        {"AdsFree", "IAP_ADS_FREE", "com.korvanta.pomerel.iap.adfree", 0, 0},
    };
    return products;
}

namespace {
std::string Caption(const ShopPopup::Product& p) {
    // Zero coins marks the ad-free product. Bundle15 gets its 1100 coins on one line and "+3 of
    // each item" on the next, while Coin2 has no items and keeps to a single line.
    if (p.coins == 0) return Tr("No ads");
    std::string text = Define::numFormat(p.coins) + " " + Tr("coins");
    if (p.items > 0) text += "\n+" + std::to_string(p.items) + " " + Tr("of each item");
    return text;
}
}  // namespace

ShopPopup::ShopPopup() : KelPopup("ShopPopup") {
    Node* frame = BuildFrame(Tr("Shop"), {680, 1160});
    txtUserCoin = AddCoinCounter(*frame, {30, 440}, 46);

    // Two columns of product panels; the remote shop order moves named panels to the end.
    list = frame->Create<Node>("ProductList");
    list->size = {620, 820};
    list->position = {0, -10};
    // The table is static, so pointers into it stay valid while the order is shuffled.
    std::vector<const Product*> order;
    for (const Product& p : Products()) order.push_back(&p);
    for (const std::string& name : ConfigManager::Instance().SHOP_LIST) {
        // A named product goes to the very end, so the remote list keeps its own order: IAP_COIN_2
        // followed by IAP_BUNDLE_2 leaves Coin2 and then Bundle2 last. Products it leaves out stay
        // in front in table order, and a name listed twice lands where its last mention puts it.
        auto it = std::find_if(order.begin(), order.end(), [&](const Product* p) { return name == p->constant; });
        if (it == order.end()) {
            // A remote list naming a product this build does not sell: the rest of the order still holds.
            Log::Error(Log::Text("SHOP_LIST names an unknown product : ", name));
            continue;
        }
        // Saved before the erase, which invalidates the iterator.
        const Product* moved = *it;
        order.erase(it);
        order.push_back(moved);
    }
    for (size_t i = 0; i < order.size(); ++i) {
        const Product& p = *order[i];
        auto* panel = list->Create<Image>(std::string("rt") + p.handler, "cell");
        panel->size = {296, 100};
        // Even indexes go left and odd ones right, with integer division giving the row. Index 3
        // is in row 1 on the right at y 360 - 108 = 252; index 12, the last of thirteen, is in row
        // 6 on the left at y -288.
        panel->position = {i % 2 == 0 ? -152.f : 152.f, 360.f - 108.f * static_cast<float>(i / 2)};
        panel->type = ImageType::Sliced;
        panel->SetBorder(20);
        auto* text = panel->Create<Label>("txtName", Caption(p), 26);
        text->size = {170, 92};
        text->position = {-58, 0};
        text->color = Color::Bytes(90, 60, 110);
        text->bestFit = true;
        text->minFontSize = 22;
        const std::string price = StoreManager::Instance().GetLocalizedPrice(p.productId);
        auto* buy = AddButton(*panel, std::string("btn") + p.handler, "button_green", price.empty() ? Tr("Buy") : price,
                              {88, 0}, {112, 84});
        const std::string handler = p.handler;
        // The name is captured by value because the listener outlives this pass of the loop.
        buy->AddListener([this, handler] { Buy(handler); });
        if (handler == "Bundle2") objBeginnerBundle = panel;
        if (handler == "AdsFree") objAdsFree = panel;
    }
    objRewardAds = frame->Create<Node>("objRewardAds");
    objRewardAds->size = {620, 100};
    objRewardAds->position = {0, -445};
    auto* video = AddButton(*objRewardAds, "btnRewardAds", "button_orange", Tr("Watch a video: +10 coins"), {-120, 0},
                            {360, 96});
    video->AddListener([this] { OnClickRewardAds(); });
    objRestore = AddButton(*objRewardAds, "btnRestore", "button_blue", Tr("Restore"), {185, 0}, {230, 96});
    objRestore->AddListener([this] { OnClickRestore(); });
    AddCloseButton(*frame, [this] { OnClickClose(); });

    GameData& data = GameData::Instance();
    // The balance the counter shows is kept apart from GameData, since a purchase changes GameData
    // before the counter catches up.
    shownCoins_ = data.Coin();
    txtUserCoin->SetNumber(shownCoins_);
    if (data.IsAdsFree()) objAdsFree->active = objRestore->active = false;
    if (data.HasBeginnersBundle()) objBeginnerBundle->active = false;
}

void ShopPopup::OnShow() {
    animator.Play("Popup - Shop Open");
    SFXManager::Instance().PlayEffect("UI_COMMON_POPUP");
    AdsManager& ads = AdsManager::Instance();
    // Read before the banner is hidden, because Close needs to know how things stood when the shop
    // opened.
    isBannerShow = ads.isBannerShow;
    ads.HideBanner();
    MaybeOpenSpecialOffer();
}

void ShopPopup::MaybeOpenSpecialOffer() {
    GameData& data = GameData::Instance();
    if (SceneRoutes::SpecialOfferLeft(false).count() <= 0) return;
    // The purchase is remembered by the offer's own time, so an offer with a different time can be
    // shown again.
    if (data.specialOfferBought == data.specialOfferTime) return;
    // The draw must fall below the rate: with a rate of 30, a draw of 29 opens the offer and 30
    // does not.
    if (Random::Main().Range(0, 100) >= ConfigManager::Instance().SHOP_SPECIAL_OFFER_RATE) return;
    auto* offer = KelPopup::Create<SpecialOfferPopup>("POPUP_SPECIAL_OFFER", *Parent());
    if (!offer) return;
    WeakNode<ShopPopup> self(this);
    offer->onClose = [self](bool bought) {
        ShopPopup* shop = self.Get();
        if (!shop || !bought) return;
        // Bought over the shop: the shop's opener hears of it, and the counter shows the new coins.
        shop->isBuy = true;
        shop->shownCoins_ = GameData::Instance().Coin();
        shop->txtUserCoin->SetNumber(shop->shownCoins_);
    };
}

void ShopPopup::Close() {
    if (IsClosed()) return;
    // The banner comes back where it was, unless the player has bought it away here.
    if (isBannerShow && !GameData::Instance().IsAdsFree()) {
        AdsManager::Instance().ShowBanner();
        AdsManager::Instance().InitBanner();
    }
    KelPopup::Close();
}

void ShopPopup::Buy(const std::string& handler) {
    if (isInProgress || IsClosed()) return;
    auto it = std::find_if(Products().begin(), Products().end(), [&](const Product& p) { return handler == p.handler; });
    // An unknown handler leaves before isInProgress is set; no callback would follow to clear the
    // flag.
    if (it == Products().end()) return;
    isInProgress = true;
    WeakNode<ShopPopup> self(this);
    StoreManager::Instance().PerformIAP(it->productId, [self](bool ok, const std::string& id) {
        if (ShopPopup* shop = self.Get()) shop->OnPurchasePerformed(ok, id);
    });
}

void ShopPopup::OnPurchasePerformed(bool isSuccess, const std::string& productId) {
    // Cleared before the result is looked at, so a failed purchase also frees the buttons.
    isInProgress = false;
    // Nothing bought: the shop stays as it was.
    if (!PurchaseAnswered(isSuccess && !productId.empty())) return;
    isBuy = true;
    // The store has granted the product already; the shop only shows it.
    GameData& data = GameData::Instance();
    if (data.HasBeginnersBundle()) objBeginnerBundle->active = false;
    if (data.IsAdsFree()) objAdsFree->active = objRestore->active = false;
    // GameData already holds the new balance here, so the old one comes from what the counter last
    // showed. With 300 shown and Coin2 bought for 150 coins, the count runs from 300 to 450.
    const int before = shownCoins_;
    auto* success = KelPopup::Create<ShopSuccessPopup>("POPUP_SHOP_SUCCESS", *Parent());
    WeakNode<ShopPopup> self(this);
    auto after = [self, before] {
        if (ShopPopup* shop = self.Get()) shop->CountCoinsUp(before);
    };
    if (success) {
        success->onClose = after;
    } else {
        // Without a confirmation popup there is no closing to wait for, so the counter moves at
        // once.
        after();
    }
}

void ShopPopup::CountCoinsUp(int from) {
    const int now = GameData::Instance().Coin();
    // Updated even when nothing is animated, so the next purchase counts from the right number.
    shownCoins_ = now;
    if (now == from) return;
    KelAnimation::Instance().AnimateNumberUGUI(txtUserCoin, from, now, 1.0, 1.0);
    SFXManager::Instance().PlayEffect("Popup - Complete Coin", 1.0);
}

void ShopPopup::OnClickRewardAds() {
    if (isInProgress) return;
    isInProgress = true;
    MusicManager::Instance().Pause();
    WeakNode<ShopPopup> self(this);
    AdsManager::Instance().ShowRewardVideo([self](bool rewarded) {
        // Music resumes before the popup is checked, so it comes back even if the shop has gone.
        MusicManager::Instance().Resume();
        ShopPopup* shop = self.Get();
        if (!shop) return;
        shop->isInProgress = false;
        if (!rewarded) {
            Indicator::Instance().ShowMessage(Tr("The video did not finish, so no coins were given."), 2);
            return;
        }
        GameData& data = GameData::Instance();
        // Taken before the reward is added; CountCoinsUp reads the new balance itself and needs
        // the old one as its start.
        const int before = data.Coin();
        data.SetCoin(before + Define::VIDEO_REWARD);
        shop->CountCoinsUp(before);
        // A video reward counts as a gain too, so the opener is told true on closing.
        shop->isBuy = true;
        // One reward for each opening of the shop. An unfinished video returns earlier and leaves
        // the button for another try.
        shop->objRewardAds->Find("btnRewardAds")->active = false;
        LogEvent("Reward_Shop");
    });
}

void ShopPopup::OnClickRestore() {
    if (isInProgress) return;
    isInProgress = true;
    Indicator::Instance().Show(false);
    WeakNode<ShopPopup> self(this);
    // The success flag is ignored; what was restored is read from GameData instead.
    StoreManager::Instance().RestoreIAP([self](bool) {
        Indicator::Instance().Hide();
        ShopPopup* shop = self.Get();
        if (!shop) return;
        shop->isInProgress = false;
        // The store restores the ad-free purchase itself.
        if (GameData::Instance().IsAdsFree()) shop->objAdsFree->active = shop->objRestore->active = false;
    });
}

void ShopPopup::OnClickClose() {
    // The animation check stops a second tap from starting the close again while it plays.
    if (isInProgress || IsClosed() || animator.IsPlaying("Popup - Shop Close")) return;
    // The opener hears the result as the closing animation starts, not when it ends. Moving the
    // callback out hands it over for a single call.
    if (auto done = std::move(onClose)) done(isBuy);
    PlayClose("Popup - Shop Close");
}

}  // namespace pomerel

/*
 * Sells a single timed bundle and closes itself after a successful purchase. OnShow starts the
 * countdown, and OnClickBuy asks the store, whether tapped or started by OpenAndBuy. Success leads
 * to OnBought, which marks the offer as bought, shows the confirmation, then counts the coins up
 * and closes. The countdown, the delayed purchase and the delayed close run as tasks on the
 * popup's own runner_.
 */
#include "screens/meta/SpecialOfferPopup.h"

#include "audio/SFXManager.h"
#include "data/GameData.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "foundation/Timeline.h"
#include "foundation/Translate.h"
#include "monetization/StoreManager.h"
#include "screens/meta/Indicator.h"
#include "screens/meta/KelAnimation.h"
#include "screens/meta/SceneRoutes.h"
#include "screens/meta/ShopSuccessPopup.h"

namespace pomerel {

SpecialOfferPopup* SpecialOfferPopup::OpenAndBuy(Node& parent, std::function<void(bool)> onClose) {
    auto* popup = KelPopup::Create<SpecialOfferPopup>("POPUP_SPECIAL_OFFER", parent);
    if (!popup) return nullptr;
    popup->onClose = std::move(onClose);
    // The popup is passed as a parameter and not captured: a coroutine keeps its parameters in its
    // frame, but captures would die with the temporary lambda.
    popup->runner_.Start([](SpecialOfferPopup* self) -> Task {
        co_await Wait(0.01);
        self->OnClickBuy();
    }(popup));
    return popup;
}

SpecialOfferPopup::SpecialOfferPopup() : KelPopup("SpecialOfferPopup") {
    Node* frame = BuildFrame(Tr("Special offer"), {600, 760});
    txtUserCoin = AddCoinCounter(*frame, {30, 215}, 44);  // clear of the title above it
    AddText(*frame, "txtContents", Tr("3,000 coins and 7 of each booster and item"), {0, 95}, {500, 120}, 38);
    txtTime = frame->Create<Label>("txtTime", "0:00.00", 44);
    txtTime->size = {300, 60};
    txtTime->position = {0, -35};
    txtTime->color = Color::Bytes(220, 70, 90);
    const std::string price = StoreManager::Instance().GetLocalizedPrice(kProductId);
    btnBuy = AddButton(*frame, "btnBuy", "button_green", price.empty() ? Tr("Buy") : price, {0, -200}, {320, 110});
    txtPrice = static_cast<Label*>(btnBuy->Find("Caption"));
    btnBuy->AddListener([this] { OnClickBuy(); });
    btnClose = AddCloseButton(*frame, [this] { OnClickClose(); });
    txtUserCoin->SetNumber(GameData::Instance().Coin());
    offerTime = SceneRoutes::SpecialOfferLeft(false);
    txtTime->SetText(SceneRoutes::OfferText(offerTime));
}

void SpecialOfferPopup::OnShow() {
    animator.Play("Popup - Special Offer Open");
    SFXManager::Instance().PlayEffect("UI_COMMON_POPUP");
    // The countdown works through pointers to offerTime and the label, so both must outlive the
    // task.
    runner_.Start(SceneRoutes::CountDown(&offerTime, txtTime));
}

void SpecialOfferPopup::OnClickBuy() {
    // The isBuy check keeps a purchased offer from being bought again while the popup is still up.
    if (isInProgress || isBuy || IsClosed()) return;
    isInProgress = true;
    // Taken before the store is asked, so the count later starts from the balance without the
    // bundle: from 500, a grant of 3,000 runs to 3,500.
    const int before = GameData::Instance().Coin();
    WeakNode<SpecialOfferPopup> self(this);
    StoreManager::Instance().PerformIAP(kProductId, [self, before](bool ok, const std::string&) {
        SpecialOfferPopup* popup = self.Get();
        if (!popup) return;
        popup->isInProgress = false;
        if (!PurchaseAnswered(ok)) return;
        popup->OnBought(before);
    });
}

void SpecialOfferPopup::OnBought(int coinsBefore) {
    isBuy = true;
    GameData& data = GameData::Instance();
    // ShopPopup compares these two values and stops opening this offer once they match.
    data.specialOfferBought = data.specialOfferTime;
    // With both buttons gone the popup closes by itself, 1.5 seconds after the confirmation is
    // dismissed.
    btnBuy->active = btnClose->active = false;
    WeakNode<SpecialOfferPopup> self(this);
    auto after = [self, coinsBefore] {
        SpecialOfferPopup* popup = self.Get();
        if (!popup) return;
        const int now = GameData::Instance().Coin();
        if (now != coinsBefore) {
            KelAnimation::Instance().AnimateNumberUGUI(popup->txtUserCoin, coinsBefore, now, 1.0, 1.0);
            SFXManager::Instance().PlayEffect("Popup - Complete Coin", 1.0);
        }
        popup->runner_.Start([](SpecialOfferPopup* p) -> Task {
            co_await Wait(1.5);
            p->OnClickClose();
        }(popup));
    };
    auto* success = KelPopup::Create<ShopSuccessPopup>("POPUP_SHOP_SUCCESS", *Parent());
    if (success) {
        success->onClose = after;
    } else {
        after();
    }
}

void SpecialOfferPopup::OnClickClose() {
    if (isInProgress || IsClosed() || animator.IsPlaying("Popup - Special Offer Close")) return;
    // The result goes out before the closing animation, and isBuy tells the opener whether to
    // refresh its coins.
    if (auto done = std::move(onClose)) done(isBuy);
    PlayClose("Popup - Special Offer Close");
}

}  // namespace pomerel

#include "screens/meta/NativeAdElement.h"

#include "data/GameData.h"
#include "engine/Image.h"
#include "foundation/Translate.h"
#include "monetization/AdsManager.h"
#include "monetization/StoreManager.h"
#include "screens/meta/KelPopup.h"

namespace pomerel {

NativeAdElement::NativeAdElement() : Node("NativeAdElement") {
    size = {560, 150};
    auto* back = Create<Image>("Back", "cell");
    back->Stretch();
    back->type = ImageType::Sliced;
    back->SetBorder(20);
    back->color = Color::Bytes(255, 244, 214);
    adParent = Create<Node>("adParent");
    adParent->Stretch();
    auto* sponsored = adParent->Create<Label>("txtTitle", Tr("Sponsored"), 30);
    sponsored->size = {300, 60};
    sponsored->position = {-110, 0};
    sponsored->color = Color::Bytes(90, 60, 110);
    btnInstall = adParent->Create<Button>("btnInstall", "button_blue");
    btnInstall->size = {200, 84};
    btnInstall->position = {160, 0};
    btnInstall->type = ImageType::Sliced;
    btnInstall->SetBorder(40);
    auto* install = btnInstall->Create<Label>("txtInstall", Tr("Install"), 34);
    install->Stretch({-20, -10});
    install->bestFit = true;

    shopParent = Create<Node>("shopParent");
    shopParent->Stretch();
    auto* offer = shopParent->Create<Label>("txtShopTitle", Tr("Special offer: 3,000 coins and 7 of each item"), 30);
    offer->size = {320, 120};
    offer->position = {-110, 0};
    offer->color = Color::Bytes(90, 60, 110);
    offer->wrap = true;
    offer->bestFit = true;
    offer->minFontSize = 26;
    btnShopBuy = shopParent->Create<Button>("btnShopBuy", "button_green");
    btnShopBuy->size = {200, 84};
    btnShopBuy->position = {160, 0};
    btnShopBuy->type = ImageType::Sliced;
    btnShopBuy->SetBorder(40);
    const std::string price = StoreManager::Instance().GetLocalizedPrice("com.korvanta.pomerel.iap.special30");
    txtShopPrice = btnShopBuy->Create<Label>("txtShopPrice", price.empty() ? Tr("Buy") : price, 34);
    txtShopPrice->Stretch({-20, -10});
    txtShopPrice->bestFit = true;
    btnShopBuy->AddListener([this] { OnClickShopBuy(); });

    const bool fallback = !AdsManager::Instance().HasNativeAd() || GameData::Instance().IsAdsFree();
    adParent->active = !fallback;
    shopParent->active = fallback;
}

NativeAdElement::~NativeAdElement() {
    // The next popup gets a fresh ad.
    AdsManager::Instance().InitNative();
}

void NativeAdElement::OnClickShopBuy() {
    KelPopup::LogEvent("Click_Native_Buy");
    OnClickBuy.Raise();
}

void NativeAdElement::SetTouchEnable(bool enabled) {
    btnShopBuy->interactable = enabled;
    btnInstall->interactable = enabled;
}

}  // namespace pomerel

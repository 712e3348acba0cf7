/*
 * Fills a popup's advertising area with either a native ad or the special offer. The constructor
 * builds the offer in full, then lets ShowAd try for an ad, and activates exactly one of the two
 * parents. Clicks on the ad go to AdsManager, while the offer's buy button raises OnClickBuy, a
 * static channel shared by all elements.
 */
#include "screens/meta/NativeAdElement.h"

#include <algorithm>

#include "data/GameData.h"
#include "engine/Image.h"
#include "foundation/Translate.h"
#include "monetization/AdsManager.h"
#include "monetization/StoreManager.h"
#include "screens/meta/KelPopup.h"
#include "screens/meta/NativeAdView.h"

namespace pomerel {

NativeAdElement::NativeAdElement(Vector2 area) : Node("NativeAdElement") {
    // Set before ShowAd runs, which reads it to scale the ad.
    size = area;
    adParent = Create<Node>("adParent");
    adParent->Stretch();

    shopParent = Create<Node>("shopParent");
    shopParent->Stretch();
    auto* back = shopParent->Create<Image>("Back", "cell");
    back->Stretch();
    back->type = ImageType::Sliced;
    back->SetBorder(20);
    back->color = Color::Bytes(255, 244, 214);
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
    // With no price from the store the button reads "Buy" instead of staying blank.
    txtShopPrice = btnShopBuy->Create<Label>("txtShopPrice", price.empty() ? Tr("Buy") : price, 34);
    txtShopPrice->Stretch({-20, -10});
    txtShopPrice->bestFit = true;
    btnShopBuy->AddListener([this] { OnClickShopBuy(); });

    // For an ad-free player the test stops before ShowAd, so no ad is requested or built.
    const bool shown = !GameData::Instance().IsAdsFree() && ShowAd();
    adParent->active = shown;
    shopParent->active = !shown;
}

bool NativeAdElement::ShowAd() {
    const auto ad = AdsManager::Instance().GetNativeAd();
    if (!ad) return false;
    auto* view = adParent->Create<NativeAdView>(*ad, [] { AdsManager::Instance().ClickNativeAd(); });
    // The ad keeps its own proportions and shrinks to the popup's room.
    view->SetScale(std::min(size.x / NativeAdView::kWidth, size.y / NativeAdView::kHeight));
    // Found by the name NativeAdView gives its button; if that name changes, btnInstall stays null
    // and SetTouchEnable no longer reaches the ad.
    btnInstall = dynamic_cast<Button*>(view->Find("btnInstall"));
    return true;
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
    if (btnInstall) btnInstall->interactable = enabled;
}

}  // namespace pomerel

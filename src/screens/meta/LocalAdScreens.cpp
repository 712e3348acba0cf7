/*
 * Shows interstitials and rewarded videos as popups and banners as button strips, all on the
 * director's overlay layer. The constructor registers the popup templates that the Show methods
 * later create by name. Each ad id maps to a weak reference, because the node tree owns the nodes
 * and may drop them first; every use therefore tests the reference. HideBanner keeps a banner for
 * a later ShowBanner, while Remove takes the ad's nodes away and forgets the id.
 */
#include "screens/meta/LocalAdScreens.h"

#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/SceneDirector.h"
#include "foundation/Translate.h"
#include "screens/meta/AdInterstitialPopup.h"
#include "screens/meta/AdVideoPopup.h"
#include "screens/meta/PrefabPool.h"

namespace pomerel {

namespace {

constexpr const char* kInterstitial = "LOCAL_AD_INTERSTITIAL";
constexpr const char* kVideo = "LOCAL_AD_REWARDED_VIDEO";

// The banner: a white strip with the advertised game's name and its call to action; the whole
// strip is the button.
Button* MakeBanner(Node& layer, float height, std::function<void()> clicked) {
    auto* strip = layer.Create<Button>("btnAdBanner");
    // Anchored to both ends of the bottom edge, so the width follows the layer and size.x stays 0.
    strip->anchorMin = {0, 0}, strip->anchorMax = {1, 0};
    strip->pivot = {0.5f, 0};
    strip->size = {0, height};
    strip->color = Color::Bytes(0xFF, 0xF6, 0xE6);
    // A scale of 1 keeps the strip's ends at the screen's edges while it is pressed.
    strip->pressedScale = 1;
    strip->clickSound = false;
    strip->sortOrder = -1;  // under the ads' popups, over the scene
    auto* icon = strip->Create<Image>("Icon", "block_3");
    icon->anchorMin = icon->anchorMax = {0, 0.5f};
    icon->size = {height * 0.7f, height * 0.7f};
    icon->position = {height * 0.6f, 0};
    auto* text = strip->Create<Label>("Text", Tr("Pocket Garden - grow a tiny garden!"), 30);
    // Between the icon and the call to action.
    text->Stretch({-(1.2f * height + 190), 0});
    // With a height of 100 the label is 310 narrower than the strip and moved 35 to the left,
    // which leaves 120 free on the left, where the icon ends at 95, and 190 on the right, where
    // the button begins at 170.
    text->position = {(1.2f * height - 190) / 2, 0};
    text->color = Color::Bytes(0x5A, 0x3C, 0x6E);
    text->bestFit = true;
    auto* install = strip->Create<Image>("Install", "button_green");
    install->anchorMin = install->anchorMax = {1, 0.5f};
    install->size = {150, height * 0.7f};
    install->position = {-95, 0};
    install->type = ImageType::Sliced;
    install->SetBorder(30);
    auto* label = install->Create<Label>("Caption", Tr("Install"), 28);
    label->Stretch({-40, -8});  // clear of the pill's round ends
    label->bestFit = true;
    label->minFontSize = 16;  // "Installieren" still fits the pill
    auto* tag = strip->Create<Label>("AdTag", Tr("Ad"), 20);
    tag->anchorMin = tag->anchorMax = {0, 1};
    // Room for the longer word of other languages ("Werbung"), shrunk when it needs to be.
    tag->size = {84, 24};
    tag->position = {48, -20};
    tag->bestFit = true;
    tag->minFontSize = 12;
    tag->color = Color::Bytes(0x78, 0x3C, 0x14);
    strip->AddListener(std::move(clicked));
    return strip;
}

}  // namespace

LocalAdScreens::LocalAdScreens() {
    auto& prefabs = PrefabPool::Instance();
    prefabs.Register(kInterstitial, [] { return std::make_unique<AdInterstitialPopup>(); });
    prefabs.Register(kVideo, [] { return std::make_unique<AdVideoPopup>(); });
}

LocalAdScreens::~LocalAdScreens() {
    // The director may already have taken its layers away at the game's end.
    if (!SceneDirector::HasInstance()) return;
    // A popup that has already gone leaves an empty reference here, which is skipped.
    for (auto& [id, popup] : interstitials_)
        if (popup) popup->Remove();
    for (auto& [id, popup] : videos_)
        if (popup) popup->Remove();
    for (auto& [id, banner] : banners_)
        if (banner) banner->Destroy();
}

Node* LocalAdScreens::Layer() { return &SceneDirector::Instance().OverlayLayer(); }

void LocalAdScreens::ShowInterstitial(AdNetwork::AdId ad, std::function<void()> closed,
                                      std::function<void()> clicked) {
    auto* popup = KelPopup::Create<AdInterstitialPopup>(kInterstitial, *Layer());
    if (popup == nullptr) {
        // Without a popup nothing else would report the end of the ad, so it counts as closed at
        // once.
        if (closed) closed();
        return;
    }
    // Recorded before Open, so that a Remove for this ad finds the popup from then on.
    interstitials_[ad] = popup;
    popup->Open(std::move(closed), std::move(clicked));
}

void LocalAdScreens::ShowRewardedVideo(AdNetwork::AdId ad, double seconds, std::function<void()> rewarded,
                                       std::function<void()> closed, std::function<void()> clicked) {
    auto* popup = KelPopup::Create<AdVideoPopup>(kVideo, *Layer());
    if (popup == nullptr) {
        // A video that could not be shown reports its closing but gives no reward.
        if (closed) closed();
        return;
    }
    videos_[ad] = popup;
    popup->Play(seconds, std::move(rewarded), std::move(closed), std::move(clicked));
}

void LocalAdScreens::ShowBanner(AdNetwork::AdId ad, float height, std::function<void()> clicked) {
    // A banner that still exists is shown again as it was built: the new height and click callback
    // are not used. If its node has gone, Get gives null and a new strip is made.
    if (Node* shown = banners_[ad].Get()) {
        shown->active = true;
        return;
    }
    banners_[ad] = MakeBanner(*Layer(), height, std::move(clicked));
}

void LocalAdScreens::HideBanner(AdNetwork::AdId ad) {
    // An id without a banner gets an empty entry from operator[], which ShowBanner treats like no
    // banner.
    if (Node* shown = banners_[ad].Get()) shown->active = false;
}

void LocalAdScreens::Remove(AdNetwork::AdId ad) {
    // The id is looked up in all three maps, since it does not tell which kind of ad it belongs
    // to; an unknown id changes nothing.
    if (auto it = interstitials_.find(ad); it != interstitials_.end()) {
        if (it->second) it->second->Remove();
        interstitials_.erase(it);
    }
    if (auto it = videos_.find(ad); it != videos_.end()) {
        if (it->second) it->second->Remove();
        videos_.erase(it);
    }
    if (auto it = banners_.find(ad); it != banners_.end()) {
        if (it->second) it->second->Destroy();
        banners_.erase(it);
    }
}

}  // namespace pomerel

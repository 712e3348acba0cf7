#pragma once

#include <map>

#include "engine/Node.h"
#include "platform/LocalAdNetwork.h"

namespace pomerel {

class AdInterstitialPopup;
class AdVideoPopup;

// Draws the development ad network's ads on the director's overlay layer, above every scene:
// interstitials and rewarded videos as popups (their close button is btnAdClose), the banner as a
// strip along the bottom of the screen (btnAdBanner).
class LocalAdScreens : public LocalAdNetwork::Display {
public:
    LocalAdScreens();
    ~LocalAdScreens() override;

    void ShowInterstitial(AdNetwork::AdId ad, std::function<void()> closed, std::function<void()> clicked) override;
    void ShowRewardedVideo(AdNetwork::AdId ad, double seconds, std::function<void()> rewarded,
                           std::function<void()> closed, std::function<void()> clicked) override;
    void ShowBanner(AdNetwork::AdId ad, float height, std::function<void()> clicked) override;
    void HideBanner(AdNetwork::AdId ad) override;
    void Remove(AdNetwork::AdId ad) override;

private:
    Node* Layer();
    std::map<AdNetwork::AdId, WeakNode<AdInterstitialPopup>> interstitials_;
    std::map<AdNetwork::AdId, WeakNode<AdVideoPopup>> videos_;
    std::map<AdNetwork::AdId, WeakNode<Node>> banners_;
};

}  // namespace pomerel

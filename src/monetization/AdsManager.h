#pragma once

#include <functional>

#include "foundation/KelSingleton.h"

namespace pomerel {

// Where an interstitial is asked for: leaving the title for play or the map (Main), between
// plays of a level (Game), returning from a level to the map (Back).
enum class Placement { None = 0, Main = 1, Game = 2, Back = 3 };

// The ads a player sees: a banner at the bottom, interstitials at three placements, rewarded
// videos that pay coins, moves or boosters, and native ads inside popups.  Every callback runs on
// the main thread.  Until an ad network is installed no ad ever loads: interstitials answer
// false at once, videos answer false (nothing granted) and the banner is 0 high.
class AdsManager : public KelSingleton<AdsManager> {
public:
    // Decides and maybe shows an interstitial; done(true) after a shown ad is closed, done(false)
    // at once when none is shown.
    void ShowInterstitialAds(Placement placement, std::function<void(bool shown)> done);
    // Shows a rewarded video; done(true) only when it was watched to its reward.
    void ShowRewardVideo(std::function<void(bool rewarded)> done);
    bool IsRewardVideoLoaded() const;
    void LoadRewardVideo();

    void InitBanner();
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    void ResetBanner();
    // Height of the banner in screen units; 0 for an ad-free player or with banners switched off.
    int GetBannerHeight() const;

    void InitNative();
    bool HasNativeAd() const;
};

}  // namespace pomerel

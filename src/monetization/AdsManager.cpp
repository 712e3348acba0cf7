#include "monetization/AdsManager.h"

namespace pomerel {

void AdsManager::ShowInterstitialAds(Placement, std::function<void(bool)> done) {
    if (done) done(false);
}

void AdsManager::ShowRewardVideo(std::function<void(bool)> done) {
    if (done) done(false);
}

bool AdsManager::IsRewardVideoLoaded() const { return false; }
void AdsManager::LoadRewardVideo() {}
void AdsManager::InitBanner() {}
void AdsManager::ShowBanner() {}
void AdsManager::HideBanner() {}
void AdsManager::DestroyBanner() {}
void AdsManager::ResetBanner() {}
int AdsManager::GetBannerHeight() const { return 0; }
void AdsManager::InitNative() {}
bool AdsManager::HasNativeAd() const { return false; }

}  // namespace pomerel

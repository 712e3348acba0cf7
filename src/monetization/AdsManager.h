#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/EventChannel.h"
#include "foundation/KelSingleton.h"
#include "monetization/AdUnits.h"
#include "platform/AdNetwork.h"

namespace pomerel {

// Where an interstitial is asked for: leaving the title for play or the map (Main), between
// plays of a level (Game), returning from a level to the map (Back).
enum class Placement { None = 0, Main = 1, Game = 2, Back = 3 };

// The ads a player sees: a banner at the bottom, interstitials at three placements, rewarded
// videos that pay coins, moves or boosters, and native ads inside popups.  Every callback runs on
// the main thread.  Until Start hands it an ad network no ad ever loads: interstitials answer
// false at once, videos answer false (nothing granted) and the banner is 0 high.
//
// The network's notifications may come from its own thread; they only note what happened under
// `threadLock`, and the poll (every 0.1 s on the main timeline) answers the screens, moves the
// music and loads the next ads.
class AdsManager : public KelSingleton<AdsManager> {
public:
    using Clock = std::chrono::system_clock;

    ~AdsManager();

    // Start-up: consent and initialisation of the network, the interstitials and a native ad (not
    // for an ad-free player), a rewarded video, the clocks of the frequency rules, the poll.  An
    // empty application id leaves the ads off (logged).
    void Start(std::shared_ptr<AdNetwork> network, AdUnits units);
    bool Started() const { return network_ != nullptr; }

    // Decides and maybe shows an interstitial; done(true) after a shown ad is closed, done(false)
    // at once when none is shown.
    void ShowInterstitialAds(Placement placement, std::function<void(bool shown)> done);
    // (Re)creates and loads the interstitials of the current placement, all three for None.
    void InitInterstitial();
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
    // Whether the banner is on screen now (loaded and wanted); OnBannerChanged follows each change,
    // so screens keep their layout clear of it only while it is there.
    bool BannerShown() const { return banner != 0 && isBannerLoaded && isBannerShow; }
    static inline EventChannel<> OnBannerChanged;

    void InitNative();
    bool HasNativeAd() const;
    // The preloaded native ad's content; the popup showing it calls InitNative when it closes.
    std::optional<AdNetwork::NativeAd> GetNativeAd() const;
    // The player tapped the shown native ad's call to action; the network follows it.
    void ClickNativeAd();

    // One pass of the poll; the timeline runs it every 0.1 s once started.
    void Poll();

    // Ad views and clicks for the attribution service: the event ("af_ad_view", "af_ad_click") and
    // its "af_adrev_ad_type" ("Interstitial", "Reward", "Banner").  Also logged.
    static inline EventChannel<std::string_view, std::string_view> OnAttributionEvent;

    // Set by the game: the blocking indicator shown for a moment before a Game interstitial.
    std::function<void(bool shown)> blockingIndicator;
    // Whether the device is online; ads are not asked for without the network.
    std::function<bool()> isReachable = [] { return true; };
    // The clock of the frequency rules (tests set their own before Start).
    std::function<Clock::time_point()> now = [] { return Clock::now(); };

    // The state of the rules, read by screens and tests; only the manager writes it.
    Clock::time_point launchTime{};
    Clock::time_point lastAdsTime{};
    Placement placement = Placement::None;
    int requestCount = 0;            // Game requests since the last Game interstitial was shown
    int totalRequestCount = 0;       // Game requests since start
    int startInterstitialCount = 0;  // Main requests since start
    bool isBannerLoaded = false;
    bool isBannerShow = false;
    bool isNativeInRequest = false;

private:
    friend class KelSingleton<AdsManager>;
    AdsManager() = default;

    // What the network's notifications leave for the poll; guarded by threadLock.
    struct Inbox {
        std::mutex threadLock;
        bool interstitialShown = false;
        bool rewardVideoShown = false;
        bool rewardVideoClosed = false;
        std::vector<AdNetwork::AdId> loaded;  // banner and native ads that have loaded
        std::vector<std::pair<AdNetwork::AdId, std::string>> failed;
        std::vector<std::string> clicks;  // ad types of "af_ad_click"
    };

    AdNetwork::Listener MakeListener(std::string_view clickType);
    AdNetwork::Request MakeRequest() const;
    // The interstitial of a placement; nullptr for None.
    AdNetwork::AdId* InterstitialOf(Placement placement);
    const std::string& UnitOf(Placement placement) const;
    void CreateInterstitial(Placement placement);
    void ShowInterstitialNow(AdNetwork::AdId ad);
    void AnswerInterstitial(bool shown);
    void AnswerVideo(bool rewarded);
    void OnAdLoaded(AdNetwork::AdId ad);
    void OnAdFailed(AdNetwork::AdId ad, const std::string& message);
    void Attribution(std::string_view event, std::string_view adType);
    bool AdsFree() const;
    void NoteBanner();
    void PauseMusic();
    void ResumeMusic();

    std::shared_ptr<AdNetwork> network_;
    AdUnits units_;
    std::shared_ptr<Inbox> inbox_ = std::make_shared<Inbox>();
    std::function<void(bool)> interstitialCallback;
    std::function<void(bool)> onVideoRewarded;
    AdNetwork::AdId interstitialMain = 0, interstitialGame = 0, interstitialBack = 0;
    AdNetwork::AdId rewardVideo = 0;
    AdNetwork::AdId banner = 0;
    AdNetwork::AdId nativeAd = 0;
    AdNetwork::AdId nativeRequest = 0;
    bool musicPaused_ = false;
    bool bannerShown_ = false;  // as last told on OnBannerChanged
    Subscription adsRemoved_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // the poll and delayed shows end with it
};

}  // namespace pomerel

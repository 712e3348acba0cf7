#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/AdNetwork.h"

namespace pomerel {

// The ad network of this build: it behaves as a real one does.  A load answers after a delay, from
// the network's own thread (as every notification does); without the network, or when told to fail,
// a load fails with a message.  Showing an ad hands it to the display, which draws it on screen; when
// the player closes it, watches a video to its end or taps through, the notification follows from
// the network's thread.
class LocalAdNetwork : public AdNetwork {
public:
    // Draws the ads; every call is made on the main thread, and the display answers on it too.
    class Display {
    public:
        virtual ~Display() = default;
        // The interstitial until the player closes it (`closed`) or taps its offer (`clicked`).
        virtual void ShowInterstitial(AdId ad, std::function<void()> closed, std::function<void()> clicked) = 0;
        // A video of `seconds`; `rewarded` once it has played to its end, `closed` when it goes.
        virtual void ShowRewardedVideo(AdId ad, double seconds, std::function<void()> rewarded,
                                       std::function<void()> closed, std::function<void()> clicked) = 0;
        virtual void ShowBanner(AdId ad, float height, std::function<void()> clicked) = 0;
        virtual void HideBanner(AdId ad) = 0;
        // The ad is gone for good: whatever still shows of it leaves the screen.
        virtual void Remove(AdId ad) = 0;
    };

    struct Options {
        double loadSeconds = 0.8;   // real seconds from a load to its answer
        double videoSeconds = 5.0;  // how long a rewarded video plays
        float bannerHeight = 100;   // a 50-point banner on a 360-point-wide phone, in canvas units
        std::function<bool()> reachable = [] { return true; };
    };

    explicit LocalAdNetwork(Options options);
    ~LocalAdNetwork() override;

    void SetDisplay(std::shared_ptr<Display> display);
    // Every load from now on fails ("No fill"); for trying the game's answers to a failure.
    void SetFailLoads(bool fail) { failLoads_ = fail; }

    // What the game last asked for, for tests.
    Request LastRequest() const;
    std::string AdUnitOf(AdId ad) const;
    bool Initialized() const;
    bool MediationConsent() const;
    // No answer is still to come: nothing waits on the network's thread and nothing runs there.
    bool Settled() const;

    void SetMediationConsent(bool consent) override;
    void Initialize(const std::string& applicationId) override;
    void InitializeMediation() override;
    AdId Create(Kind kind, const std::string& adUnitId, Listener listener) override;
    void Load(AdId ad, const Request& request) override;
    bool IsLoaded(AdId ad) const override;
    void Show(AdId ad) override;
    void Hide(AdId ad) override;
    void Destroy(AdId ad) override;
    std::optional<NativeAd> NativeContent(AdId ad) const override;
    void ClickNative(AdId ad) override;
    float BannerHeight() const override { return options_.bannerHeight; }

private:
    struct Ad {
        Kind kind;
        std::string unit;
        Listener listener;
        bool loaded = false;
        uint64_t loadNumber = 0;  // a newer load makes an older answer stale
    };
    using Clock = std::chrono::steady_clock;

    // Runs `fn` on the network's thread at `due` (after everything posted before it for that time).
    void Post(Clock::time_point due, std::function<void()> fn);
    // Delivers one notification of `ad` from the network's thread, if the ad still exists.
    void Notify(AdId ad, std::function<void(const Listener&, AdId)> call);
    void Run();

    Options options_;
    std::shared_ptr<Display> display_;
    std::atomic<bool> failLoads_{false};

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::map<AdId, Ad> ads_;
    AdId nextId_ = 0;
    Request lastRequest_;
    bool initialized_ = false;
    bool consent_ = false;
    std::multimap<Clock::time_point, std::function<void()>> jobs_;
    bool stopping_ = false;
    bool running_ = false;
    std::thread worker_;  // last: it starts when everything above exists
};

}  // namespace pomerel

#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pomerel {

// The ad network as the game needs it.  Each ad is an object made from its ad unit: an interstitial
// per placement, the one rewarded video the whole game shares, the banner, a native ad.  Objects are
// made, loaded, tested, shown, hidden (the banner) and destroyed on the main thread; the network
// answers through the object's listener, and may do so from a thread of its own, so a listener only
// notes what happened and the game acts on it from its own main-thread poll.
class AdNetwork {
public:
    using AdId = uint64_t;
    enum class Kind { Interstitial, RewardedVideo, Banner, Native };

    // What every request carries: the devices that get test ads, and the network's extras.
    struct Request {
        std::vector<std::string> testDevices;
        std::map<std::string, std::string> extras;
    };

    // The notifications.  Any of them may run on the network's own thread.
    struct Listener {
        std::function<void(AdId)> loaded;
        std::function<void(AdId, const std::string& message)> failedToLoad;
        std::function<void(AdId)> closed;
        std::function<void(AdId)> rewarded;
        std::function<void(AdId)> leftApplication;  // the player followed the ad out of the game
    };

    // What a loaded native ad shows; the game lays it out inside its own popups.
    struct NativeAd {
        AdId id = 0;
        std::string headline;
        std::string body;
        std::string callToAction;
        std::string advertiser;
    };

    virtual ~AdNetwork() = default;

    // Start-up: the player's consent for the mediation partner, the network with the game's
    // application id, then the mediation partner.
    virtual void SetMediationConsent(bool consent) = 0;
    virtual void Initialize(const std::string& applicationId) = 0;
    virtual void InitializeMediation() = 0;

    virtual AdId Create(Kind kind, const std::string& adUnitId, Listener listener) = 0;
    virtual void Load(AdId ad, const Request& request) = 0;
    virtual bool IsLoaded(AdId ad) const = 0;
    // Puts a loaded ad on screen (an interstitial or a video is used up by showing it).
    virtual void Show(AdId ad) = 0;
    virtual void Hide(AdId ad) = 0;
    // Forgets the ad: it leaves the screen and none of its notifications comes any more.
    virtual void Destroy(AdId ad) = 0;

    // The content of a loaded native ad.
    virtual std::optional<NativeAd> NativeContent(AdId ad) const = 0;
    // The player tapped the native ad's call to action.
    virtual void ClickNative(AdId ad) = 0;
    // The standard banner's height on this device, in the canvas's units.
    virtual float BannerHeight() const = 0;
};

}  // namespace pomerel

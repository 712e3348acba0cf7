/*
 * Runs the banner, the interstitials, the rewarded video and the native ad against one ad network.
 * A request to show is decided at once, and the caller's callback is kept until the ad ends. The
 * network's listeners leave their news in a shared inbox; Poll empties it on the main timeline and
 * from there answers callbacks, resumes the music and loads the next ads. An ad id of 0 means
 * there is no ad object, so code that destroys an ad also sets its id to 0. Start has to succeed
 * first, because without network_ nothing is created or loaded.
 */
#include "monetization/AdsManager.h"

#include "audio/MusicManager.h"
#include "config/ConfigManager.h"
#include "data/GameData.h"
#include "foundation/Log.h"
#include "foundation/Timeline.h"

namespace pomerel {

namespace {
constexpr double kPollSeconds = 0.1;
constexpr double kIndicatorSeconds = 0.1;

double SecondsBetween(AdsManager::Clock::time_point from, AdsManager::Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}
}  // namespace

AdsManager::~AdsManager() {
    // Whatever the network still delivers lands in the inbox, which outlives the manager.
    if (network_) {
        // nativeAd and nativeRequest can be two separate objects, one ready to show and one still
        // loading, so both are on the list.
        for (AdNetwork::AdId ad : {interstitialMain, interstitialGame, interstitialBack, rewardVideo, banner,
                                   nativeAd, nativeRequest}) {
            if (ad != 0) network_->Destroy(ad);
        }
    }
}

void AdsManager::Start(std::shared_ptr<AdNetwork> network, AdUnits units) {
    // A second Start changes nothing, and a null network leaves the manager unstarted, so a later
    // call can still succeed.
    if (network_ || !network) return;
    if (units.applicationId.empty()) {
        Log::Error("Ads: the build settings give no ad application id; no ad is asked for");
        return;
    }
    network_ = std::move(network);
    units_ = std::move(units);
    // Consent is passed on before both initialisations, so it is already in place when they run.
    network_->SetMediationConsent(true);
    network_->Initialize(units_.applicationId);
    network_->InitializeMediation();
    if (!AdsFree()) {
        // While placement is still None this creates all three interstitials.
        InitInterstitial();
        InitNative();
    }
    LoadRewardVideo();
    // When the ad removal arrives during play, the banner and the ready native ad go at once. A
    // native request still under way is left to OnAdLoaded, which destroys its ad on arrival, and
    // interstitials that are already loaded are held back by the AdsFree check in
    // ShowInterstitialAds.
    adsRemoved_ = GameData::OnAdsRemoved.Subscribe([this] {
        DestroyBanner();
        if (nativeAd != 0) network_->Destroy(std::exchange(nativeAd, 0));
    });
    // Both clocks start here, so the first Game interstitial has to wait out the longer of
    // ADS_TIME_LIMIT and ADS_LAUNCH_TIME_LIMIT.
    launchTime = lastAdsTime = now();

    // The timer can outlive the manager, so its callback checks this weak_ptr before it touches
    // any member.
    std::weak_ptr<bool> alive = alive_;
    // Every returns the timer's id only after the lambda has been built, so the lambda reads the
    // id through a shared pointer that is filled in afterwards.
    auto poll = std::make_shared<Timeline::TimerId>(0);
    *poll = Timeline::Main().Every(kPollSeconds, [this, alive, poll] {
        if (alive.expired()) {
            Timeline::Main().Cancel(*poll);
            return;
        }
        Poll();
    });
}

// ---- Interstitials

void AdsManager::ShowInterstitialAds(Placement where, std::function<void(bool)> done) {
    // The placement stays set after this call: InitInterstitial reads it to choose what to reload,
    // and Poll reads it to decide whether the Game count starts again.
    placement = where;
    interstitialCallback = std::move(done);
    const ConfigManager& config = ConfigManager::Instance();
    if (where == Placement::Game) ++requestCount, ++totalRequestCount;
    // The current Game request is already counted: with a limit of 3, the third request since the
    // last reset is the first to reach it.
    const bool countReached = requestCount >= config.ADS_PLAY_COUNT_LIMIT;
    const Clock::time_point at = now();
    const double sinceLaunch = SecondsBetween(launchTime, at);
    const double sinceLast = SecondsBetween(lastAdsTime, at);

    bool blocked = AdsFree();
    bool countOk = true;
    switch (where) {
        case Placement::Main:
            blocked = blocked || !config.ADS_MAIN_INTERSTITIAL_ENABLED;
            ++startInterstitialCount;  // counted also when blocked
            // With a limit of 2, the first and second Main requests pass and the third does not,
            // whether or not the earlier ones showed an ad.
            countOk = startInterstitialCount <= config.ADS_MAIN_COUNT_LIMIT;
            break;
        case Placement::Game:
            // The tutorial limit is inclusive: with TUTORIAL_ADS_FREE_LEVEL at 10, level 10 shows
            // no ad and level 11 may.
            blocked = blocked || !config.ADS_GAME_INTERSTITIAL_ENABLED ||
                      GameData::Instance().Level() <= config.TUTORIAL_ADS_FREE_LEVEL;
            // The forced first ad looks at totalRequestCount, which is not reset, so it can apply
            // only to the first Game request. requestCount would be 1 again after every closed
            // Game ad.
            countOk = countReached || (config.ADS_FORCE_FIRST_STAGE_ENABLED && totalRequestCount == 1);
            break;
        case Placement::Back:
            blocked = blocked || !config.ADS_GAME_TO_MAIN_INTERSTITIAL_ENABLED;
            break;
        case Placement::None:
            blocked = true;  // no screen asks without a placement; nothing to show or reload
            break;
    }

    bool show = false;
    if (!blocked && network_) {
        const AdNetwork::AdId ad = *InterstitialOf(where);  // never None here: None is blocked
        if (ad != 0 && network_->IsLoaded(ad)) {
            // Back needs only a loaded ad, Main also needs its count, and Game needs its count and
            // both time limits. An ad held back by one of these rules stays loaded for a later
            // request.
            show = where == Placement::Back || (where == Placement::Main && countOk) ||
                   (where == Placement::Game && sinceLast >= config.ADS_TIME_LIMIT &&
                    sinceLaunch >= config.ADS_LAUNCH_TIME_LIMIT && countOk);
        } else {
            // placement was set above, so only this placement's interstitial is created again.
            InitInterstitial();  // not loaded in time: the caller goes on without it
        }
    }
    if (!show) {
        AnswerInterstitial(false);
        return;
    }
    // show can be true only when this slot held a loaded ad, so neither the pointer nor network_
    // is null from here on.
    const AdNetwork::AdId ad = *InterstitialOf(where);
    if (where != Placement::Game) {
        ShowInterstitialNow(ad);
        return;
    }
    // Between plays the screen is held for a moment, so no tap lands while the ad comes up.
    if (blockingIndicator) blockingIndicator(true);
    std::weak_ptr<bool> alive = alive_;
    // blockingIndicator is a member too, so the alive check has to come before it. The callback to
    // the caller is not part of this step; it waits for the ad to close.
    After(kIndicatorSeconds, [this, alive, ad] {
        if (alive.expired()) return;
        if (blockingIndicator) blockingIndicator(false);
        ShowInterstitialNow(ad);
    });
}

// Returns while the ad is still up. interstitialCallback stays stored and the music stays paused
// until Poll finds the close in the inbox.
void AdsManager::ShowInterstitialNow(AdNetwork::AdId ad) {
    Attribution("af_ad_view", "Interstitial");
    PauseMusic();
    network_->Show(ad);
}

void AdsManager::InitInterstitial() {
    if (!network_ || AdsFree()) return;
    if (placement == Placement::None) {
        for (Placement each : {Placement::Main, Placement::Game, Placement::Back}) CreateInterstitial(each);
    } else {
        CreateInterstitial(placement);
    }
}

void AdsManager::CreateInterstitial(Placement where) {
    AdNetwork::AdId* slot = InterstitialOf(where);
    if (slot == nullptr) return;
    AdNetwork::AdId& ad = *slot;
    // An interstitial is replaced, not loaded again. The slot is set to 0 before the checks below,
    // so an early return leaves no id of a destroyed ad behind.
    if (ad != 0) network_->Destroy(std::exchange(ad, 0));
    const std::string& unit = UnitOf(where);
    if (unit.empty() || !isReachable()) return;
    ad = network_->Create(AdNetwork::Kind::Interstitial, unit, MakeListener("Interstitial"));
    network_->Load(ad, MakeRequest());
}

void AdsManager::AnswerInterstitial(bool shown) {
    // The callback is taken out of the member before it runs, so it runs at most once, and a new
    // request made inside it can store its own callback without losing it.
    if (auto done = std::exchange(interstitialCallback, nullptr)) done(shown);
}

// ---- Rewarded videos

void AdsManager::ShowRewardVideo(std::function<void(bool)> done) {
    onVideoRewarded = std::move(done);
    if (IsRewardVideoLoaded()) {
        PauseMusic();
        network_->Show(rewardVideo);
        return;
    }
    Log::Error("Rewarded video: none has loaded; nothing is granted");
    // The caller gets its answer now; the load started afterwards can only serve a later request.
    AnswerVideo(false);
    LoadRewardVideo();
}

bool AdsManager::IsRewardVideoLoaded() const {
    return network_ && rewardVideo != 0 && network_->IsLoaded(rewardVideo);
}

void AdsManager::LoadRewardVideo() {
    if (!network_ || units_.rewardedVideo.empty()) return;
    if (!isReachable()) {
        Log::Error("Network Not reachable");
        return;
    }
    // Unlike the interstitials, the rewarded video keeps one object that is loaded again after
    // each showing. A video that is already loaded is left as it is.
    if (rewardVideo == 0)
        rewardVideo = network_->Create(AdNetwork::Kind::RewardedVideo, units_.rewardedVideo, MakeListener("Reward"));
    if (!network_->IsLoaded(rewardVideo)) network_->Load(rewardVideo, MakeRequest());
}

void AdsManager::AnswerVideo(bool rewarded) {
    if (auto done = std::exchange(onVideoRewarded, nullptr)) done(rewarded);
}

// ---- Banner

void AdsManager::InitBanner() {
    if (!network_) return;
    if (!isReachable()) {
        Log::Error("Network Not reachable");
        return;
    }
    if (AdsFree()) {
        Log::Error("Ads Free");
        return;
    }
    if (!ConfigManager::Instance().ADS_BANNER_ENABLED) {
        Log::Error("Remote config Banner Ads Free");
        return;
    }
    // One banner at a time: screens call this each time they open, and a second banner object would
    // stack a second strip over the first.
    if (banner != 0 || units_.banner.empty()) return;
    banner = network_->Create(AdNetwork::Kind::Banner, units_.banner, MakeListener("Banner"));
    network_->Load(banner, MakeRequest());
}

void AdsManager::ShowBanner() {
    if (AdsFree() || !ConfigManager::Instance().ADS_BANNER_ENABLED) return;
    // The wish is kept even when no banner has loaded yet; OnAdLoaded reads it and shows the
    // banner on arrival.
    isBannerShow = true;
    if (network_ && banner != 0 && isBannerLoaded) network_->Show(banner);
    NoteBanner();
}

void AdsManager::HideBanner() {
    // Hiding also destroys the banner, so ShowBanner alone cannot bring it back: InitBanner has to
    // create and load a new one.
    isBannerShow = false;
    DestroyBanner();
}

void AdsManager::DestroyBanner() {
    isBannerLoaded = false;
    if (network_ && banner != 0) network_->Destroy(std::exchange(banner, 0));
    // Has to come after the flag and the id are cleared, since NoteBanner compares the new state
    // with the one last announced.
    NoteBanner();
}

// isBannerShow is left as it was, so if the old banner was wanted, the new one appears as soon as
// it has loaded.
void AdsManager::ResetBanner() {
    DestroyBanner();
    InitBanner();
}

int AdsManager::GetBannerHeight() const {
    if (!network_ || AdsFree() || !ConfigManager::Instance().ADS_BANNER_ENABLED) return 0;
    // The height does not depend on a banner being loaded or visible; BannerShown answers that.
    return static_cast<int>(network_->BannerHeight());
}

// ---- Native ads

void AdsManager::InitNative() {
    // One native request runs at a time. isNativeInRequest is cleared when Poll handles the load
    // or the failure, and until then a native ad that loaded earlier stays available.
    if (!network_ || AdsFree() || isNativeInRequest || units_.native.empty() || !isReachable()) return;
    nativeRequest = network_->Create(AdNetwork::Kind::Native, units_.native, MakeListener("Native"));
    isNativeInRequest = true;
    network_->Load(nativeRequest, MakeRequest());
}

bool AdsManager::HasNativeAd() const { return nativeAd != 0; }

std::optional<AdNetwork::NativeAd> AdsManager::GetNativeAd() const {
    if (!network_ || nativeAd == 0) return std::nullopt;
    return network_->NativeContent(nativeAd);
}

void AdsManager::ClickNativeAd() {
    if (network_ && nativeAd != 0) network_->ClickNative(nativeAd);
}

// ---- Notifications and the poll

AdNetwork::Listener AdsManager::MakeListener(std::string_view clickType) {
    // The listener holds the inbox, never the manager: a late notification finds the inbox alive.
    std::shared_ptr<Inbox> inbox = inbox_;
    const bool interstitial = clickType == "Interstitial";
    AdNetwork::Listener listener;
    listener.loaded = [inbox](AdNetwork::AdId ad) {
        std::lock_guard lock(inbox->threadLock);
        inbox->loaded.push_back(ad);
    };
    listener.failedToLoad = [inbox](AdNetwork::AdId ad, const std::string& message) {
        Log::Error(Log::Text("OnAdFailedToLoad ", message));
        // The message is logged before the lock is taken, so writing the log does not hold up
        // Poll.
        std::lock_guard lock(inbox->threadLock);
        inbox->failed.emplace_back(ad, message);
    };
    listener.closed = [inbox, interstitial](AdNetwork::AdId) {
        std::lock_guard lock(inbox->threadLock);
        (interstitial ? inbox->interstitialShown : inbox->rewardVideoClosed) = true;
    };
    listener.rewarded = [inbox](AdNetwork::AdId) {
        std::lock_guard lock(inbox->threadLock);
        inbox->rewardVideoShown = true;
    };
    if (clickType != "Native") {
        // clickType is only a view, and this handler can run long after the viewed text is gone,
        // so it keeps its own string.
        listener.leftApplication = [inbox, type = std::string(clickType)](AdNetwork::AdId) {
            std::lock_guard lock(inbox->threadLock);
            inbox->clicks.push_back(type);
        };
    }
    return listener;
}

void AdsManager::Poll() {
    enum class Outcome { Nothing, InterstitialClosed, VideoRewarded, VideoClosed };
    Outcome outcome = Outcome::Nothing;
    std::vector<AdNetwork::AdId> loaded;
    std::vector<std::pair<AdNetwork::AdId, std::string>> failed;
    std::vector<std::string> clicks;
    {
        // The flags are read and cleared under the lock; the screens are answered after it, so an
        // answer that asks for the next ad never waits on the network's thread.
        std::lock_guard lock(inbox_->threadLock);
        Inbox& in = *inbox_;
        // One outcome is handled in each pass, the interstitial's close first. A video flag set at
        // the same time stays in the inbox for the next pass.
        if (in.interstitialShown) {
            in.interstitialShown = false;
            outcome = Outcome::InterstitialClosed;
        } else if (in.rewardVideoShown && in.rewardVideoClosed) {
            // A reward without a close matches no branch and waits, so the caller is answered only
            // once the video has closed. Both flags are cleared together, so this reward cannot be
            // counted for the next video.
            in.rewardVideoShown = in.rewardVideoClosed = false;
            outcome = Outcome::VideoRewarded;
        } else if (in.rewardVideoClosed) {
            in.rewardVideoShown = in.rewardVideoClosed = false;
            outcome = Outcome::VideoClosed;
        }
        // Swapping with empty vectors drains the inbox without copying, which keeps the time under
        // the lock short.
        loaded.swap(in.loaded);
        failed.swap(in.failed);
        clicks.swap(in.clicks);
    }
    for (const auto& type : clicks) Attribution("af_ad_click", type);
    for (AdNetwork::AdId ad : loaded) OnAdLoaded(ad);
    for (const auto& [ad, message] : failed) OnAdFailed(ad, message);

    switch (outcome) {
        case Outcome::Nothing:
            break;
        case Outcome::InterstitialClosed:
            // Only a Game ad starts the count again; after a Main or Back ad the Game requests
            // made so far still count.
            if (placement == Placement::Game) requestCount = 0;
            AnswerInterstitial(true);
            InitInterstitial();
            ResumeMusic();
            break;
        case Outcome::VideoRewarded:
            ResumeMusic();
            LoadRewardVideo();
            AnswerVideo(true);
            Attribution("af_ad_view", "Reward");
            break;
        case Outcome::VideoClosed:
            Log::Error("Rewarded video: closed before its end; nothing is granted");
            ResumeMusic();
            LoadRewardVideo();
            AnswerVideo(false);
            break;
    }
}

// Interstitials and rewarded videos have no branch here, because the network is asked with
// IsLoaded when one is wanted. An id that matches neither the current banner nor the current
// native request, such as a banner destroyed before this pass, is ignored.
void AdsManager::OnAdLoaded(AdNetwork::AdId ad) {
    if (ad != 0 && ad == banner) {
        isBannerLoaded = true;
        if (isBannerShow) {
            network_->Show(banner);
        } else {
            network_->Hide(banner);
        }
        NoteBanner();
    } else if (ad != 0 && ad == nativeRequest) {
        isNativeInRequest = false;
        nativeRequest = 0;
        // Until now the earlier native ad was still on offer; the new one takes its place in the
        // same step.
        if (nativeAd != 0) network_->Destroy(nativeAd);
        nativeAd = ad;
        // The ad removal may have arrived while this request was loading.
        if (AdsFree()) network_->Destroy(std::exchange(nativeAd, 0));
    }
}

void AdsManager::OnAdFailed(AdNetwork::AdId ad, const std::string& message) {
    if (ad != 0 && ad == banner) {
        isBannerLoaded = false;
        // InitBanner does nothing while banner is not 0, so the id has to be cleared before
        // another attempt can be made.
        network_->Destroy(std::exchange(banner, 0));
        if (isBannerShow) {
            // banner is 0 by now, so nothing is shown; the call keeps the wish and reaches
            // NoteBanner.
            ShowBanner();
        } else {
            HideBanner();
        }
        Log::Error(Log::Text("Banner failed to load: ", message));
    } else if (ad != 0 && ad == nativeRequest) {
        isNativeInRequest = false;
        network_->Destroy(std::exchange(nativeRequest, 0));
        // A failed request also takes down the earlier native ad, so HasNativeAd answers false
        // until another request has loaded.
        if (nativeAd != 0) network_->Destroy(std::exchange(nativeAd, 0));
        Log::Error(Log::Text("Native ad failed to load: ", message));
    }
}

// ---- Helpers

AdNetwork::Request AdsManager::MakeRequest() const {
    // Personalised ads are allowed: every request says so to the network.
    return AdNetwork::Request{units_.testDevices, {{"npa", "0"}}};
}

// Gives the address of the slot, not the id, so CreateInterstitial can store a new ad through it.
AdNetwork::AdId* AdsManager::InterstitialOf(Placement where) {
    switch (where) {
        case Placement::Main:
            return &interstitialMain;
        case Placement::Game:
            return &interstitialGame;
        case Placement::Back:
            return &interstitialBack;
        case Placement::None:
            break;
    }
    return nullptr;
}

const std::string& AdsManager::UnitOf(Placement where) const {
    // The function returns a reference, so the answer for None needs a string that outlives the
    // call.
    static const std::string none;
    switch (where) {
        case Placement::Main:
            return units_.interstitialMain;
        case Placement::Game:
            return units_.interstitialGame;
        case Placement::Back:
            return units_.interstitialBack;
        case Placement::None:
            break;
    }
    return none;
}

void AdsManager::Attribution(std::string_view event, std::string_view adType) {
    Log::Error(Log::Text("Attribution: ", event, " af_adrev_ad_type=", adType));
    OnAttributionEvent.Raise(event, adType);
}

void AdsManager::NoteBanner() {
    if (BannerShown() == bannerShown_) return;
    // Stored before the event is raised, so a listener that leads back here finds the state
    // already noted and does not raise the event again.
    bannerShown_ = BannerShown();
    OnBannerChanged.Raise();
}

bool AdsManager::AdsFree() const { return GameData::Instance().IsAdsFree(); }

void AdsManager::PauseMusic() {
    if (!MusicManager::HasInstance()) return;
    MusicManager::Instance().Pause();
    musicPaused_ = true;
}

void AdsManager::ResumeMusic() {
    // Only a pause made by PauseMusic is undone. The exchange clears the mark, so a second call
    // leaves the music alone.
    if (!std::exchange(musicPaused_, false) || !MusicManager::HasInstance()) return;
    MusicManager::Instance().Resume();
}

}  // namespace pomerel

/*
 * Plays an ad network inside the process, with one worker thread and a queue of jobs ordered by
 * due time. Load queues the answer to a request; Show passes a loaded ad to the display, whose
 * callbacks return through Notify as queued jobs. Run takes jobs one at a time and calls the ad's
 * listener from the worker. mutex_ guards the ads and the queue and is not recursive, so it is
 * released before a listener, the display or Post is called.
 */
#include "platform/LocalAdNetwork.h"

#include "foundation/Log.h"

namespace pomerel {

LocalAdNetwork::LocalAdNetwork(Options options) : options_(std::move(options)), worker_([this] { Run(); }) {}

LocalAdNetwork::~LocalAdNetwork() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so the worker cannot test the flag, miss the wake-up and then sleep
        // for good. Jobs still queued are dropped; join waits only for one already running.
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
    // Nothing of this network stays on screen once it has gone.
    if (display_) {
        for (const auto& [id, ad] : ads_) display_->Remove(id);
    }
}

void LocalAdNetwork::SetDisplay(std::shared_ptr<Display> display) { display_ = std::move(display); }

AdNetwork::Request LocalAdNetwork::LastRequest() const {
    std::lock_guard lock(mutex_);
    return lastRequest_;
}

std::string LocalAdNetwork::AdUnitOf(AdId ad) const {
    std::lock_guard lock(mutex_);
    const auto it = ads_.find(ad);
    return it == ads_.end() ? std::string() : it->second.unit;
}

bool LocalAdNetwork::Initialized() const {
    std::lock_guard lock(mutex_);
    return initialized_;
}

bool LocalAdNetwork::MediationConsent() const {
    std::lock_guard lock(mutex_);
    return consent_;
}

bool LocalAdNetwork::Settled() const {
    std::lock_guard lock(mutex_);
    // Run sets running_ in the same locked stretch that takes a job out, so a job in progress
    // still counts as unsettled.
    return jobs_.empty() && !running_;
}

void LocalAdNetwork::SetMediationConsent(bool consent) {
    std::lock_guard lock(mutex_);
    consent_ = consent;
}

void LocalAdNetwork::Initialize(const std::string& applicationId) {
    std::lock_guard lock(mutex_);
    initialized_ = !applicationId.empty();
}

void LocalAdNetwork::InitializeMediation() {}

AdNetwork::AdId LocalAdNetwork::Create(Kind kind, const std::string& adUnitId, Listener listener) {
    std::lock_guard lock(mutex_);
    // Counts up from 1 and is not reused after Destroy, so an old job cannot hit a newer ad.
    const AdId id = ++nextId_;
    ads_.emplace(id, Ad{kind, adUnitId, std::move(listener)});
    return id;
}

void LocalAdNetwork::Load(AdId id, const Request& request) {
    // Whether the device is online (and whether this request will find an ad) is settled here, on
    // the main thread, as a real network finds out when it sends the request.
    const bool online = options_.reachable();
    const bool noFill = failLoads_;
    uint64_t number = 0;
    {
        std::lock_guard lock(mutex_);
        lastRequest_ = request;
        const auto it = ads_.find(id);
        if (it == ads_.end()) return;
        it->second.loaded = false;
        // If load 2 starts before load 1 has answered, the job of load 1 finds number 2 in the ad
        // and ends without a call.
        number = ++it->second.loadNumber;
    }
    // By default an answer falls due after 0.8 s online and 0.05 s offline; fractional seconds
    // need the cast to become clock ticks.
    const auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(online ? options_.loadSeconds : 0.05));
    Post(due, [this, id, number, online, noFill] {
        std::string failure;
        Listener listener;
        {
            std::lock_guard lock(mutex_);
            const auto it = ads_.find(id);
            if (it == ads_.end() || it->second.loadNumber != number) return;  // destroyed or loaded again
            // Tested when the answer falls due, so Initialize may still come after Load. The first
            // cause that applies gives the message: offline with failing loads reports "Network
            // Error".
            if (!initialized_) {
                failure = "the ad network is not initialised";
            } else if (!online) {
                failure = "Network Error";
            } else if (noFill) {
                failure = "No fill";
            }
            it->second.loaded = failure.empty();
            // Copied so that the call below runs without the lock; a listener that asks IsLoaded
            // would otherwise deadlock.
            listener = it->second.listener;
        }
        if (failure.empty()) {
            if (listener.loaded) listener.loaded(id);
        } else if (listener.failedToLoad) {
            listener.failedToLoad(id, failure);
        }
    });
}

bool LocalAdNetwork::IsLoaded(AdId id) const {
    std::lock_guard lock(mutex_);
    const auto it = ads_.find(id);
    return it != ads_.end() && it->second.loaded;
}

void LocalAdNetwork::Show(AdId id) {
    Kind kind;
    {
        std::lock_guard lock(mutex_);
        const auto it = ads_.find(id);
        if (it == ads_.end() || !it->second.loaded) {
            Log::Error("Ad network: an ad was shown before it had loaded");
            return;
        }
        kind = it->second.kind;
        // An interstitial or a video is seen once; the banner stays loaded while it lives.
        if (kind == Kind::Interstitial || kind == Kind::RewardedVideo) it->second.loaded = false;
    }
    // Turns a Listener member into a callback for the display. Calling it only queues a job;
    // whether the member is set is tested on the worker.
    auto notify = [this, id](auto member) {
        return [this, id, member] {
            Notify(id, [member](const Listener& listener, AdId ad) {
                if (listener.*member) (listener.*member)(ad);
            });
        };
    };
    if (!display_) {
        // Nothing can draw it, so it closes at once without a reward.
        if (kind != Kind::Banner) notify(&Listener::closed)();
        return;
    }
    switch (kind) {
        case Kind::Interstitial:
            display_->ShowInterstitial(id, notify(&Listener::closed), notify(&Listener::leftApplication));
            break;
        case Kind::RewardedVideo:
            display_->ShowRewardedVideo(id, options_.videoSeconds, notify(&Listener::rewarded),
                                        notify(&Listener::closed), notify(&Listener::leftApplication));
            break;
        case Kind::Banner:
            display_->ShowBanner(id, options_.bannerHeight, notify(&Listener::leftApplication));
            break;
        case Kind::Native:
            break;  // the game lays out native ads itself
    }
}

void LocalAdNetwork::Hide(AdId id) {
    if (display_) display_->HideBanner(id);
}

void LocalAdNetwork::Destroy(AdId id) {
    {
        std::lock_guard lock(mutex_);
        // Jobs still queued for this ad find no entry and end silently. An unknown or already
        // destroyed id stops here, before the display.
        if (ads_.erase(id) == 0) return;
    }
    if (display_) display_->Remove(id);
}

std::optional<AdNetwork::NativeAd> LocalAdNetwork::NativeContent(AdId id) const {
    std::lock_guard lock(mutex_);
    const auto it = ads_.find(id);
    if (it == ads_.end() || it->second.kind != Kind::Native || !it->second.loaded) return std::nullopt;
    return NativeAd{id, "Pocket Garden", "Grow a tiny garden on your phone.", "Install", "Korvanta Labs"};
}

void LocalAdNetwork::ClickNative(AdId id) {
    Notify(id, [](const Listener& listener, AdId ad) {
        if (listener.leftApplication) listener.leftApplication(ad);
    });
}

void LocalAdNetwork::Notify(AdId id, std::function<void(const Listener&, AdId)> call) {
    Post(Clock::now(), [this, id, call = std::move(call)] {
        Listener listener;
        {
            std::lock_guard lock(mutex_);
            const auto it = ads_.find(id);
            if (it == ads_.end()) return;
            listener = it->second.listener;
        }
        call(listener, id);
    });
}

void LocalAdNetwork::Post(Clock::time_point due, std::function<void()> fn) {
    {
        std::lock_guard lock(mutex_);
        jobs_.emplace(due, std::move(fn));
    }
    // The worker may be sleeping towards a later job: a notification due now must cut short the
    // wait for a load due in 0.8 s.
    wake_.notify_all();
}

void LocalAdNetwork::Run() {
    std::unique_lock lock(mutex_);
    // Both waits below come back to this test, since a wake-up may be spurious, a stop or an
    // earlier job.
    while (!stopping_) {
        if (jobs_.empty()) {
            wake_.wait(lock);
            continue;
        }
        const auto next = jobs_.begin();
        if (next->first > Clock::now()) {
            wake_.wait_until(lock, next->first);
            continue;
        }
        // Moved out and erased before unlocking, because the queue may change while the job runs;
        // the job itself may Post.
        auto job = std::move(next->second);
        jobs_.erase(next);
        running_ = true;
        lock.unlock();
        job();
        lock.lock();
        running_ = false;
    }
}

}  // namespace pomerel

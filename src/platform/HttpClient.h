#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/KelSingleton.h"
#include "foundation/Timeline.h"
#include "platform/HttpRequest.h"
#include "platform/RealTimers.h"

namespace pomerel {

class HttpWorker;

// The device's HTTP client (libcurl).  Each request runs off the main thread; its callback runs on
// the main thread, from Poll(), one at a time and in the order the requests finished.  While anything
// is outstanding the client polls itself once a frame from the main timeline, so the game only has to
// keep its clock running; a caller that waits for real (a tool, a test) can call Poll() itself.
//
// With no network the callback runs with no text before Send returns, and no handle is given.  A
// failed exchange (time-out, HTTP error status, network error, incomplete download) reaches the
// callback as no text and its description goes to the log; the body is never looked into here.
// The game's own calls go through KelWWW (net/), the outside services' local stand-ins come here.
class HttpClient : public KelSingleton<HttpClient> {
public:
    ~HttpClient();

    std::optional<RequestHandle> Send(HttpRequest request, TextCallback callback);
    // Forgets a request: its callback never runs.
    void Cancel(RequestHandle handle);

    // Delivers every finished request and runs the real-time calls that are due.  Main thread only.
    void Poll();
    // Blocks (for real) until a request has finished or a real-time call is due, at most `seconds`;
    // returns whether Poll() has something to do.  For tools and tests that have no frame loop.
    bool WaitForWork(double seconds);
    size_t InFlight() const { return callbacks_.size(); }

    // The device's network reachability; a desktop is reachable unless told otherwise.
    void SetReachable(bool reachable) { reachable_ = reachable; }
    bool IsReachable() const { return reachable_; }

    RealTimers& Timers() { return timers_; }
    // A real-time delayed call, run from Poll() on the main thread.
    RealTimers::TimerId AfterRealTime(double seconds, std::function<void()> fn);

private:
    friend class KelSingleton<HttpClient>;
    HttpClient();

    HttpWorker& Worker();
    void UpdateFramePoll();

    std::unique_ptr<HttpWorker> worker_;  // started with the first request
    std::unordered_map<RequestHandle, TextCallback> callbacks_;
    RequestHandle nextHandle_ = 0;
    bool reachable_ = true;
    RealTimers timers_;
    // The once-a-frame poll on the main timeline.  It lives as long as its repeating call does, so a
    // timeline that has gone away (tests start each case from a fresh one) leaves it expired and the
    // next request arms a new one; a poll no longer wanted, or whose client has gone, cancels itself.
    struct FramePoll {
        HttpClient* owner = nullptr;
        Timeline::TimerId id = 0;
    };
    std::weak_ptr<FramePoll> framePoll_;
};

}  // namespace pomerel

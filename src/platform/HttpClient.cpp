/*
 * Turns requests into main-thread callbacks: Send stores a callback under a new handle and passes
 * the request to the worker, and Poll matches finished exchanges to stored callbacks before it
 * runs due timers. Pending callbacks and timers together decide whether a repeating call on the
 * main timeline is wanted, so the methods here call UpdateFramePoll after changing either. None of
 * this state is locked, so it belongs to one thread.
 */
#include "platform/HttpClient.h"

#include <chrono>
#include <thread>

#include "foundation/Log.h"
#include "platform/HttpWorker.h"

namespace pomerel {

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
    // The timeline's repeating call can outlive this client; with the owner cleared, its next run
    // cancels itself instead of polling a destroyed object.
    if (auto poll = framePoll_.lock()) poll->owner = nullptr;
}

HttpWorker& HttpClient::Worker() {
    if (!worker_) worker_ = std::make_unique<HttpWorker>();
    return *worker_;
}

std::optional<RequestHandle> HttpClient::Send(HttpRequest request, TextCallback callback) {
    if (!reachable_) {
        if (callback) callback(std::nullopt);
        return std::nullopt;
    }
    const RequestHandle handle = ++nextHandle_;
    callbacks_.emplace(handle, std::move(callback));
    Worker().Submit(handle, std::move(request));
    UpdateFramePoll();
    return handle;
}

void HttpClient::Cancel(RequestHandle handle) {
    if (callbacks_.erase(handle) == 0) return;
    Worker().Abandon(handle);
    UpdateFramePoll();
}

RealTimers::TimerId HttpClient::AfterRealTime(double seconds, std::function<void()> fn) {
    const auto id = timers_.After(seconds, std::move(fn));
    UpdateFramePoll();
    return id;
}

void HttpClient::Poll() {
    if (worker_) {
        for (auto& finished : worker_->TakeFinished()) {
            auto it = callbacks_.find(finished.id);
            if (it == callbacks_.end()) continue;  // cancelled meanwhile
            // Moved out and erased before the call, because the callback may itself Send or Cancel
            // and so change the map.
            TextCallback callback = std::move(it->second);
            callbacks_.erase(it);
            if (!finished.ok) Log::Error(Log::Text("Request failed : ", finished.error));
            if (!callback) continue;
            if (finished.ok) {
                callback(finished.body);
            } else {
                callback(std::nullopt);
            }
        }
    }
    timers_.RunDue();
    UpdateFramePoll();
}

bool HttpClient::WaitForWork(double seconds) {
    double limit = seconds;
    const double untilTimer = timers_.UntilNext();
    // A negative value means no timer, so the limit stands; with 5 seconds asked and a timer due
    // in 0.2, the wait is 0.2.
    if (untilTimer >= 0 && untilTimer < limit) limit = untilTimer;
    const auto wait =
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(limit));
    if (worker_) {
        if (worker_->WaitForFinished(wait)) return true;
    } else if (untilTimer >= 0) {
        std::this_thread::sleep_for(wait);  // nothing in flight: only a real-time call can come due
    }
    return timers_.UntilNext() == 0.0;
}

// Polls once a frame from the main timeline while a request or a real-time call is outstanding, and
// not otherwise, so a game that makes no request leaves its timeline idle.
void HttpClient::UpdateFramePoll() {
    const bool wanted = !callbacks_.empty() || !timers_.Empty();
    auto poll = framePoll_.lock();
    if (!wanted) {
        if (poll) poll->owner = nullptr;
        framePoll_.reset();
        return;
    }
    if (poll) return;
    auto state = std::make_shared<FramePoll>(FramePoll{this, 0});
    // The lambda holds the strong reference and framePoll_ a weak one. It reads the id through the
    // shared state because Every has not returned it yet when the lambda is built.
    state->id = Timeline::Main().Every(Timeline::kFrame, [state] {
        if (state->owner == nullptr) {
            Timeline::Main().Cancel(state->id);
            return;
        }
        state->owner->Poll();
    });
    framePoll_ = state;
}

}  // namespace pomerel

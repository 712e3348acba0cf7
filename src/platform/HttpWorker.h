#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/HttpRequest.h"

namespace pomerel {

// The thread that carries KelWWW's requests: every request runs concurrently on one libcurl multi
// handle, and each finished exchange is queued, in the order it finished, for the main thread to take.
// Nothing here calls back into the game.
class HttpWorker {
public:
    struct Finished {
        RequestHandle id = 0;
        bool ok = false;    // a complete answer with a status below 400
        std::string body;   // the body when ok
        std::string error;  // a description for the log when not ok (never the request's body or headers)
    };

    HttpWorker();
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    void Submit(RequestHandle id, HttpRequest request);
    // Drops a request: it stops, and nothing is queued for it.
    void Abandon(RequestHandle id);
    // Everything finished since the last call, oldest first.
    std::vector<Finished> TakeFinished();
    // Blocks until something has finished or the time is up; returns whether something has.
    bool WaitForFinished(std::chrono::steady_clock::duration limit);

    // Largest body kept; a larger answer fails as an incomplete download.
    static constexpr size_t kMaxBody = 64u << 20;
    // Connections kept open to one server at most.
    static constexpr long kMaxHostConnections = 6;

private:
    struct Job {
        RequestHandle id;
        HttpRequest request;
    };

    void Run();
    void Wake();

    std::mutex mutex_;
    std::condition_variable finishedChanged_;
    std::deque<Job> incoming_;
    std::vector<RequestHandle> abandoned_;
    std::vector<Finished> finished_;
    bool stopping_ = false;
    void* multi_ = nullptr;  // CURLM*, kept out of this header
    std::thread thread_;
};

}  // namespace pomerel

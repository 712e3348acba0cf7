#pragma once

#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace pomerel::server {

// The HTTP layer's workers: a fixed number of threads and a bounded queue of accepted connections.
// When the queue is full the accepting thread waits for room, so further clients wait in the
// kernel's listen backlog instead of growing the server's memory without end.
class BoundedThreadPool : public httplib::TaskQueue {
public:
    BoundedThreadPool(size_t threads, size_t maxQueued);
    ~BoundedThreadPool() override;

    void enqueue(std::function<void()> task) override;
    void shutdown() override;

private:
    void Work();

    size_t maxQueued_;
    std::mutex lock_;
    std::condition_variable hasTask_;
    std::condition_variable hasRoom_;
    std::deque<std::function<void()>> tasks_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace pomerel::server

/*
 * Runs queued tasks on a fixed set of threads, with one lock guarding the queue and the stop flag.
 * Adding a task wakes a worker, and taking one wakes a waiting producer.
 */
#include "app/BoundedThreadPool.h"

namespace pomerel::server {

// Zero is raised to one in both cases: without a thread or a queue place, enqueue would end up
// waiting forever.
BoundedThreadPool::BoundedThreadPool(size_t threads, size_t maxQueued)
    : maxQueued_(maxQueued == 0 ? 1 : maxQueued) {
    for (size_t i = 0; i < (threads == 0 ? 1 : threads); ++i) threads_.emplace_back([this] { Work(); });
}

BoundedThreadPool::~BoundedThreadPool() {
    shutdown();
}

void BoundedThreadPool::enqueue(std::function<void()> task) {
    std::unique_lock guard(lock_);
    hasRoom_.wait(guard, [&] { return tasks_.size() < maxQueued_ || stopping_; });
    // Once stopping, a new task is dropped without being run.
    if (stopping_) return;
    tasks_.push_back(std::move(task));
    hasTask_.notify_one();
}

void BoundedThreadPool::shutdown() {
    {
        std::lock_guard guard(lock_);
        if (stopping_ && threads_.empty()) return;
        stopping_ = true;
    }
    // The lock is already released here, because workers need it to empty the queue before they
    // can be joined.
    hasTask_.notify_all();
    hasRoom_.notify_all();
    for (auto& thread : threads_) {
        if (thread.joinable()) thread.join();
    }
    threads_.clear();
}

void BoundedThreadPool::Work() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock guard(lock_);
            hasTask_.wait(guard, [&] { return !tasks_.empty() || stopping_; });
            if (tasks_.empty()) return;  // stopping, and every accepted connection was served
            task = std::move(tasks_.front());
            tasks_.pop_front();
            hasRoom_.notify_one();
        }
        task();
    }
}

}  // namespace pomerel::server

#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <utility>

#include "foundation/FramePool.h"

namespace pomerel {

// Logs the failure of a sequence that nobody awaits.
void ReportFailure(std::exception_ptr error) noexcept;

// A timed sequence of the game, written as a coroutine (by convention named coSomething):
//
//     Task Board::coTap(Cell& cell) {
//         co_await Wait(itemDuration);        // virtual seconds on the timeline
//         co_await coCheckFalldown();         // runs the sub-sequence to its end
//         co_await NextFrame();
//     }
//
// A Task does nothing until it is awaited by another sequence or started on a TaskRunner.  Destroying
// a Task that is suspended destroys its frame and everything it awaits, and cancels what they had
// scheduled on the timeline, so a sequence never wakes up after its owner is gone.
class [[nodiscard]] Task {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        // Frames come from the pool of frames of their size (FramePool).
        static void* operator new(std::size_t size) { return FramePool::Take(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { FramePool::Give(frame, size); }

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }

        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                if (auto next = h.promise().continuation) return next;
                // A started sequence has nobody to rethrow to: its failure is logged here.
                if (h.promise().error) ReportFailure(h.promise().error);
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Task() = default;
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Destroy();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Destroy(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    // The failure the sequence ended with, if any.
    std::exception_ptr Error() const { return handle_ ? handle_.promise().error : nullptr; }

    // Starts the sequence from outside any coroutine (TaskRunner does this); runs it to its first wait.
    void Resume() {
        if (handle_ && !handle_.done()) handle_.resume();
    }

    // co_await task: runs the sub-sequence and resumes the caller when it ends, rethrowing its failure.
    bool await_ready() const noexcept { return Done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
        handle_.promise().continuation = awaiting;
        return handle_;
    }
    void await_resume() const {
        if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
    }

private:
    explicit Task(std::coroutine_handle<promise_type> h) : handle_(h) {}
    void Destroy() {
        if (handle_) std::exchange(handle_, nullptr).destroy();
    }

    std::coroutine_handle<promise_type> handle_;
};

}  // namespace pomerel

#pragma once

#include <cstdint>
#include <list>

#include "foundation/Task.h"

namespace pomerel {

// Owns the sequences that an object has started (a board's taps, a popup's timers).  Starting a
// sequence runs it at once up to its first wait.  Stopping, or destroying the runner, destroys the
// sequences it still holds, and with them everything they were waiting for.
class TaskRunner {
public:
    using TaskId = uint64_t;

    TaskRunner() = default;
    ~TaskRunner() { StopAll(); }
    TaskRunner(const TaskRunner&) = delete;
    TaskRunner& operator=(const TaskRunner&) = delete;

    TaskId Start(Task task);
    void Stop(TaskId id);
    void StopAll();

    bool IsRunning(TaskId id);
    // How many started sequences have not ended yet.
    size_t RunningCount();

private:
    struct Started {
        TaskId id = 0;
        Task task;
    };
    void Sweep();  // forgets sequences that have ended, reporting any failure

    std::list<Started> tasks_;
    // Entries of ended sequences, kept for the next ones (a board starts one every tap).
    std::list<Started> spare_;
    TaskId nextId_ = 0;
};

}  // namespace pomerel

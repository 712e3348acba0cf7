#include "foundation/TaskRunner.h"

namespace pomerel {

TaskRunner::TaskId TaskRunner::Start(Task task) {
    Sweep();
    if (!task.Valid()) return 0;
    const TaskId id = ++nextId_;
    // Keep the frame before it runs: the sequence may stop its own runner's other tasks.
    if (spare_.empty()) {
        tasks_.emplace_back();
    } else {
        tasks_.splice(tasks_.end(), spare_, spare_.begin());
    }
    Started& started = tasks_.back();
    started.id = id;
    started.task = std::move(task);
    started.task.Resume();
    return id;
}

void TaskRunner::Stop(TaskId id) {
    for (auto it = tasks_.begin(); it != tasks_.end(); ++it) {
        if (it->id == id) {
            // Move the frame out first: destroying it may start or stop other sequences here.
            Task doomed = std::move(it->task);
            tasks_.erase(it);
            return;
        }
    }
}

void TaskRunner::StopAll() {
    while (!tasks_.empty()) {
        Task doomed = std::move(tasks_.back().task);
        tasks_.pop_back();
    }
}

bool TaskRunner::IsRunning(TaskId id) {
    for (auto& started : tasks_) {
        if (started.id == id) return !started.task.Done();
    }
    return false;
}

size_t TaskRunner::RunningCount() {
    Sweep();
    return tasks_.size();
}

void TaskRunner::Sweep() {
    for (auto it = tasks_.begin(); it != tasks_.end();) {
        if (it->task.Done()) {
            const auto ended = it++;
            // The frame goes first, then its entry is kept for the next sequence.
            Task doomed = std::move(ended->task);
            spare_.splice(spare_.end(), tasks_, ended);
        } else {
            ++it;
        }
    }
}

}  // namespace pomerel

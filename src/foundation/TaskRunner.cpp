#include "foundation/TaskRunner.h"

namespace pomerel {

TaskRunner::TaskId TaskRunner::Start(Task task) {
    Sweep();
    if (!task.Valid()) return 0;
    const TaskId id = ++nextId_;
    // Keep the frame before it runs: the sequence may stop its own runner's other tasks.
    auto& started = tasks_.emplace_back(Started{id, std::move(task)});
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
            it = tasks_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace pomerel

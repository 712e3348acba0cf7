#include "core/CommitQueue.h"

namespace pomerel::server {

CommitQueue::CommitQueue(Storage& storage) : storage_(storage), writer_([this] { Loop(); }) {}

CommitQueue::~CommitQueue() {
    {
        std::lock_guard guard(lock_);
        stopping_ = true;
    }
    ready_.notify_one();
    writer_.join();  // the writer finishes what is waiting first
}

Outcome CommitQueue::Run(Write write) {
    auto job = std::make_unique<Job>();
    job->write = std::move(write);
    auto done = job->done.get_future();
    {
        std::lock_guard guard(lock_);
        waiting_.push_back(std::move(job));
    }
    ready_.notify_one();
    return done.get();
}

void CommitQueue::Loop() {
    std::unique_lock guard(lock_);
    for (;;) {
        ready_.wait(guard, [&] { return stopping_ || !waiting_.empty(); });
        if (waiting_.empty()) return;
        std::vector<std::unique_ptr<Job>> batch;
        while (!waiting_.empty() && batch.size() < kMaxBatch) {
            batch.push_back(std::move(waiting_.front()));
            waiting_.pop_front();
        }
        guard.unlock();
        std::vector<std::unique_ptr<Job>> again;
        CommitBatch(batch, again);
        guard.lock();
        // Writes that lost a conflict go first in the next commit, now that this one let go of
        // its rows.
        for (auto it = again.rbegin(); it != again.rend(); ++it) waiting_.push_front(std::move(*it));
    }
}

void CommitQueue::CommitBatch(std::vector<std::unique_ptr<Job>>& batch,
                              std::vector<std::unique_ptr<Job>>& again) {
    std::vector<Outcome> outcomes(batch.size());
    std::vector<std::exception_ptr> errors(batch.size());
    std::vector<bool> retry(batch.size(), false);
    try {
        auto transaction = storage_.BeginWrite();
        for (size_t i = 0; i < batch.size(); ++i) {
            transaction->Mark();
            try {
                outcomes[i] = batch[i]->write(*transaction);
            } catch (const StorageConflict&) {
                retry[i] = ++batch[i]->tries < kConflictTries;
                if (!retry[i]) errors[i] = std::current_exception();
            } catch (const std::exception&) {
                errors[i] = std::current_exception();
            }
            // A refusal changes nothing, whatever the write did before it refused.
            const bool keep = !errors[i] && !retry[i] && std::holds_alternative<std::string>(outcomes[i]);
            if (keep) {
                transaction->Keep();
            } else {
                transaction->Undo();
            }
        }
        transaction->Commit();
    } catch (const std::exception&) {
        // Nothing of this batch is known to be durable: every write in it fails, each with the
        // error (the game sends it again with the same request id, so none is lost and none is
        // applied twice).
        for (size_t i = 0; i < batch.size(); ++i) {
            retry[i] = false;
            errors[i] = std::current_exception();
        }
    }
    for (size_t i = 0; i < batch.size(); ++i) {
        if (retry[i]) {
            again.push_back(std::move(batch[i]));
        } else if (errors[i]) {
            batch[i]->done.set_exception(errors[i]);
        } else {
            batch[i]->done.set_value(std::move(outcomes[i]));
        }
    }
}

}  // namespace pomerel::server

#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "core/Reply.h"
#include "core/Storage.h"

namespace pomerel::server {

// Group commit for the account writes.  A write that arrives while a commit is under way waits
// for the next one and shares it with every other write that arrived meanwhile: one transaction,
// one flush to disk for all of them.  Each write runs between a Mark and a Keep or an Undo, so a
// write that fails (a refusal or a storage error) is undone alone and the others are committed.
// Run returns only after the commit is durable, so no answer is given for a change that could
// still be lost.  One thread per queue does the writing.
class CommitQueue {
public:
    // Runs inside the shared transaction; must not commit.  May run more than once when the
    // engine reports a conflict, so it keeps no state of its own between runs.
    using Write = std::function<Outcome(AccountTransaction&)>;

    // Writes waiting longer than one commit are taken at most this many at a time.
    static constexpr size_t kMaxBatch = 256;
    // How often a write that lost a deadlock to another server is tried again.
    static constexpr int kConflictTries = 4;

    explicit CommitQueue(Storage& storage);
    ~CommitQueue();
    CommitQueue(const CommitQueue&) = delete;
    CommitQueue& operator=(const CommitQueue&) = delete;

    // The write's outcome once committed; rethrows the StorageError that failed it.
    Outcome Run(Write write);

private:
    struct Job {
        Write write;
        std::promise<Outcome> done;
        int tries = 0;
    };
    void Loop();
    // Runs the batch in one transaction; jobs that lost a conflict go to `again`.
    void CommitBatch(std::vector<std::unique_ptr<Job>>& batch, std::vector<std::unique_ptr<Job>>& again);

    Storage& storage_;
    std::mutex lock_;
    std::condition_variable ready_;
    std::deque<std::unique_ptr<Job>> waiting_;
    bool stopping_ = false;
    std::thread writer_;
};

}  // namespace pomerel::server

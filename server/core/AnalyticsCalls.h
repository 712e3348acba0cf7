#pragma once

#include <nlohmann/json.hpp>

#include "core/CommitQueue.h"
#include "core/Reply.h"
#include "core/Storage.h"

namespace pomerel::server {

// "/Analytics/events": a batch of the game's analytics records (events with their parameters, user
// properties, screen views, transactions, category and attribution events).  Sent without a
// session, as the play log is.  A batch is read whole before anything is stored, and a record
// sent again (the same install id and number) is stored once, so a device may resend a batch whose
// answer it never got.
class AnalyticsCalls {
public:
    static constexpr size_t kMaxEvents = 200;
    static constexpr size_t kMaxParams = 25;
    static constexpr size_t kMaxKey = 40;
    static constexpr size_t kMaxValue = 256;

    explicit AnalyticsCalls(Storage& storage) : queue_(storage) {}

    Outcome Events(const nlohmann::json& request);

private:
    CommitQueue queue_;
};

}  // namespace pomerel::server

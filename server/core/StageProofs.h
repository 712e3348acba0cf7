#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/StageRecord.h"
#include "core/Storage.h"

namespace pomerel::server {

class FieldReader;

// What a replay proves about one record: played with the game's own model on the server's copy of
// the level, it won with at least the claimed score and stars, or it did not (and why).
struct ReplayVerdict {
    bool proven = false;
    std::string why;
};
// (level, claimed score, claimed stars, replay text) -> verdict.  The server's level check plays it.
using ReplayCheck = std::function<ReplayVerdict(int64_t, int64_t, int64_t, const std::string&)>;

// The replays of one stage upload and what they prove.  A record that raises the account's score or
// stars of a level merges when its replay proves it, is taken out of the upload when its replay does
// not (the rest still merges), and merges as unproven when it comes without one.  Each verdict is
// kept (stage_proofs) and told in the answer's "records".
class StageProofs {
public:
    // An upload proves at most this many records by replay; its other records merge as unproven.
    static constexpr size_t kMaxReplays = 32;

    // Reads the optional field "replays": Base64 of a JSON array of replay objects, one per level.
    // Refuses the field (through `fields`) when it is not that.
    void Read(FieldReader& fields);
    // Plays every replay sent for a level the upload claims, before any transaction is opened.
    void Verify(const ReplayCheck& check, const std::optional<StageRecord>& record,
                const std::optional<DirtyStages>& dirty);
    // Inside the account's transaction, against its stored record: takes the refused records out of
    // the upload, keeps every verdict and returns the answer's list of them.
    nlohmann::ordered_json Apply(AccountTransaction& transaction, int64_t userId,
                                 const std::optional<StageRecord>& stored, std::optional<StageRecord>& record,
                                 std::optional<DirtyStages>& dirty) const;

private:
    struct Claim {
        int64_t level, score, stars;
    };
    static std::vector<Claim> Claims(const std::optional<StageRecord>& record,
                                     const std::optional<DirtyStages>& dirty);

    std::map<int64_t, std::string> replays_;  // level -> replay text
    std::map<int64_t, ReplayVerdict> verdicts_;
};

}  // namespace pomerel::server

#pragma once

#include <cstdint>
#include <string>

#include "core/RemoteConfig.h"
#include "core/StageProofs.h"
#include "core/Storage.h"

namespace pomerel::server {

// Proves stage records by playing their replays with the game's own model, headless, on the
// server's own copy of each level: the remote configuration's replacement level (STAGES) when it has
// one, else the stored level (the imported shipped ones, or an editor's) with the move limit of
// STAGE_MOVES.  The replay must name that text by its MD5, be of this server's rules version, play
// to its end, and win with at least the claimed score and stars.
class ReplayProof {
public:
    ReplayProof(Storage& storage, RemoteConfig& config) : storage_(storage), config_(config) {}

    ReplayVerdict Check(int64_t level, int64_t score, int64_t stars, const std::string& replayText);

private:
    Storage& storage_;
    RemoteConfig& config_;
};

}  // namespace pomerel::server

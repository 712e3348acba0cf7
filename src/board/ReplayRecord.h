#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/AttemptInput.h"
#include "foundation/Enums.h"

namespace pomerel {

class Attempt;

// A won attempt as the game keeps and uploads it with its stage record: which level text it was
// played on, the seed of its random source, the boosters placed, every input with its time, and the
// result it claims.  Playing it again with the game's own model (AttemptReplay) gives that result or
// proves it false.  Its text is compact JSON; reading it checks every field, since it arrives from
// devices.
struct ReplayRecord {
    // Raised whenever a change to the rules would play an old replay differently.
    static constexpr int32_t kRulesVersion = 1;
    // A replay's text and its inputs are capped: a level has at most 1000 moves, and a replay holds
    // little besides them.
    static constexpr size_t kMaxTextBytes = 128 * 1024;
    static constexpr size_t kMaxInputs = 2000;
    static constexpr int32_t kMaxExtraMoves = 1000;

    int32_t rules = kRulesVersion;
    int32_t level = 0;
    std::string levelMd5;  // MD5 (32 lower-case hex digits) of the level text played
    uint64_t seed = 0;
    std::vector<UserItemType> boosters;
    std::vector<AttemptInput> inputs;
    int32_t score = 0;
    int32_t stars = 0;

    // The replay of a finished attempt on the level text of that MD5.
    static ReplayRecord Of(const Attempt& attempt, std::string levelMd5);

    std::string Text() const;
    // Nothing (and why) when the text is too large, too deep, not JSON, or any field is missing, of the
    // wrong type or out of range.
    static std::optional<ReplayRecord> Read(std::string_view text, std::string& why);
};

}  // namespace pomerel

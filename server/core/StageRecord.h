#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pomerel::server {

// A player's per-level records as the game keeps them: position i holds level i + 1.
struct StageRecord {
    static constexpr size_t kMaxLevels = 2001;

    std::vector<int64_t> scores;
    std::vector<int64_t> stars;
    std::vector<int64_t> winCount;

    // Reads {"scores":[…],"stars":[…],"winCount":[…]}; a missing list is empty.  Nothing (and why)
    // when a list is too long or holds anything but integers in range.
    static std::optional<StageRecord> FromJson(const nlohmann::json& value, std::string& why);

    // The game's exact text of the record (its fingerprint is the MD5 of this text).
    std::string Text() const;
    nlohmann::ordered_json ToJson() const;

    // Keeps, per level, the higher score, the higher stars and the higher win count of both.
    void Merge(const StageRecord& other);

    // The highest level with a score, a star or a win in the record; 0 when none was won.
    int64_t HighestWonLevel() const;
};

// The levels won since the last upload: level numbers with their best score and stars then.
struct DirtyStages {
    std::vector<int64_t> stages;
    std::vector<int64_t> scores;
    std::vector<int64_t> stars;

    static std::optional<DirtyStages> FromJson(const nlohmann::json& value, std::string& why);

    // Raises score and stars of each listed level in the record; win counts stay.
    void MergeInto(StageRecord& record) const;
};

}  // namespace pomerel::server

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pomerel {

// The per-level records: best score, best stars and number of wins.  Position i holds level i + 1.
// Stored under "USER_STAGE" as compact JSON, fields in this order:
//     {"scores":[1520,0],"stars":[2,0],"winCount":[1,0]}
// That exact text is also what is uploaded and what the fingerprint is taken over.
class UserStage {
  public:
    static constexpr std::string_view DefaultJson = R"({"scores":[],"stars":[],"winCount":[]})";

    std::vector<int> scores;
    std::vector<int> stars;
    std::vector<int> winCount;

    // Reads a record text.  A field missing from the text leaves its list empty; text that is not
    // such a record (not JSON, a field that is not a list of 32-bit whole numbers) gives nothing.
    static std::optional<UserStage> FromJson(std::string_view text);
    std::string ToJson() const;

    // Appends zeros to each list separately until it holds count + 1 entries, then saves.
    void SetStageCount(int count);
    int Count() const { return static_cast<int>(scores.size()); }
    // Stores the record's text under "USER_STAGE".
    void Save() const;
};

}  // namespace pomerel

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pomerel {

// The levels won since the last upload of the stage records, in the order they were first won, with
// the best score and stars each had when it was listed.  Stored under "DIRTY_STAGE":
//     {"stages":[5],"scores":[1000],"stars":[2]}
class DirtyStage {
  public:
    static constexpr std::string_view DefaultJson = R"({"stages":[],"scores":[],"stars":[]})";

    // Same reading rules as UserStage::FromJson.
    static std::optional<DirtyStage> FromJson(std::string_view text);
    std::string ToJson() const;

    // Lists the level unless it is listed already (an existing entry keeps its values); either way
    // the record is then stored under "DIRTY_STAGE".
    void SetDirty(int level, int score, int star);
    // The level number at `index`; 0 when there is no such position.
    int IndexOf(int index) const;
    int Count() const { return static_cast<int>(stages_.size()); }
    // Empties the lists in memory only; the stored text is rewritten at the next SetDirty.
    void Clear();

    const std::vector<int>& Stages() const { return stages_; }
    const std::vector<int>& Scores() const { return scores_; }
    const std::vector<int>& Stars() const { return stars_; }

  private:
    std::vector<int> stages_;
    std::vector<int> scores_;
    std::vector<int> stars_;
};

}  // namespace pomerel

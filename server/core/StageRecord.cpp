/*
 * Parses, merges and writes per-level lists of scores, stars and win counts. Both FromJson
 * functions pass their lists through ReadList, which checks length and range, so the merging code
 * can index and compare without checking again. Merging only raises values: it keeps the larger
 * entry and fills a shorter list with zeros, so repeating a merge changes nothing. The three lists
 * of a record may differ in length; a position past the end of one counts as 0.
 */
#include "core/StageRecord.h"

#include <algorithm>

namespace pomerel::server {

namespace {

// The largest signed 32-bit value, although the lists hold 64-bit integers; it caps win counts as
// well as scores.
constexpr int64_t kMaxScore = 2147483647;

// Reads one integer list of the record; a missing key leaves it empty.
bool ReadList(const nlohmann::json& value, const char* key, int64_t min, int64_t max,
              std::vector<int64_t>& out, std::string& why) {
    const auto it = value.find(key);
    // An explicit null counts as a missing key: the list stays empty and the read succeeds.
    if (it == value.end() || it->is_null()) return true;
    if (!it->is_array()) {
        why = std::string("'") + key + "' must be a list";
        return false;
    }
    // Checked before reserve, so an oversized list is refused before memory is set aside for it.
    if (it->size() > StageRecord::kMaxLevels) {
        why = std::string("'") + key + "' holds more than 2001 levels";
        return false;
    }
    out.reserve(it->size());
    for (const auto& entry : *it) {
        // get<int64_t>() would turn 18446744073709551615 into -1, so unsigned numbers are compared
        // as uint64_t first. A float such as 3.0 is not an integer here and is refused.
        if (!entry.is_number_integer() ||
            (entry.is_number_unsigned() && entry.get<uint64_t>() > uint64_t(max)) ||
            entry.get<int64_t>() < min || entry.get<int64_t>() > max) {
            why = std::string("'") + key + "' must hold integers from " + std::to_string(min) + " to " +
                  std::to_string(max);
            return false;
        }
        out.push_back(entry.get<int64_t>());
    }
    return true;
}

// Writes no spaces: the text is hashed, and one differing byte would change the fingerprint.
void AppendList(std::string& out, const char* key, const std::vector<int64_t>& list) {
    out += '"';
    out += key;
    out += "\":[";
    for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0) out += ',';
        out += std::to_string(list[i]);
    }
    out += ']';
}

void MergeList(std::vector<int64_t>& mine, const std::vector<int64_t>& theirs) {
    // Example: [500, 0] merged with [300, 200, 100] grows to [500, 0, 0] and ends as [500, 200,
    // 100].
    if (mine.size() < theirs.size()) mine.resize(theirs.size(), 0);
    for (size_t i = 0; i < theirs.size(); ++i) mine[i] = std::max(mine[i], theirs[i]);
}

}  // namespace

std::optional<StageRecord> StageRecord::FromJson(const nlohmann::json& value, std::string& why) {
    if (!value.is_object()) {
        why = "the stage record must be a JSON object";
        return std::nullopt;
    }
    StageRecord record;
    // The chain stops at the first bad list, so why describes that one and no half-read record is
    // returned.
    if (!ReadList(value, "scores", 0, kMaxScore, record.scores, why) ||
        !ReadList(value, "stars", 0, 3, record.stars, why) ||
        !ReadList(value, "winCount", 0, kMaxScore, record.winCount, why)) {
        return std::nullopt;
    }
    return record;
}

std::string StageRecord::Text() const {
    std::string out = "{";
    AppendList(out, "scores", scores);
    out += ',';
    AppendList(out, "stars", stars);
    out += ',';
    AppendList(out, "winCount", winCount);
    out += '}';
    return out;
}

nlohmann::ordered_json StageRecord::ToJson() const {
    return nlohmann::ordered_json{{"scores", scores}, {"stars", stars}, {"winCount", winCount}};
}

void StageRecord::Merge(const StageRecord& other) {
    MergeList(scores, other.scores);
    MergeList(stars, other.stars);
    MergeList(winCount, other.winCount);
}

std::optional<DirtyStages> DirtyStages::FromJson(const nlohmann::json& value, std::string& why) {
    if (!value.is_object()) {
        why = "the list of won levels must be a JSON object";
        return std::nullopt;
    }
    DirtyStages dirty;
    // Levels start at 1 because MergeInto subtracts 1 to get a position; a 0 would wrap to a huge
    // size_t.
    if (!ReadList(value, "stages", 1, int64_t(StageRecord::kMaxLevels), dirty.stages, why) ||
        !ReadList(value, "scores", 0, kMaxScore, dirty.scores, why) ||
        !ReadList(value, "stars", 0, 3, dirty.stars, why)) {
        return std::nullopt;
    }
    // MergeInto indexes all three lists with the same i. A missing list reads as empty, so it is
    // refused here unless the others are empty too.
    if (dirty.scores.size() != dirty.stages.size() || dirty.stars.size() != dirty.stages.size()) {
        why = "'stages', 'scores' and 'stars' must be lists of the same length";
        return std::nullopt;
    }
    return dirty;
}

int64_t StageRecord::HighestWonLevel() const {
    int64_t highest = 0;
    for (const auto* list : {&scores, &stars, &winCount}) {
        // Scans from the end down to the highest level found so far, since lower entries cannot
        // change the result. Scores [10, 0, 20] give 3, and stars [1, 1] are then not scanned.
        for (size_t i = list->size(); i > static_cast<size_t>(highest); --i) {
            if ((*list)[i - 1] > 0) {
                highest = static_cast<int64_t>(i);
                break;
            }
        }
    }
    return highest;
}

void DirtyStages::MergeInto(StageRecord& record) const {
    for (size_t i = 0; i < stages.size(); ++i) {
        const auto position = static_cast<size_t>(stages[i] - 1);
        // Level 5 needs 5 entries, so levels skipped on the way become 0. A level listed twice
        // ends with the higher of its values.
        if (record.scores.size() <= position) record.scores.resize(position + 1, 0);
        if (record.stars.size() <= position) record.stars.resize(position + 1, 0);
        record.scores[position] = std::max(record.scores[position], scores[i]);
        record.stars[position] = std::max(record.stars[position], stars[i]);
    }
}

}  // namespace pomerel::server

/*
 * Checks claimed stage results against the replays sent with them. The calls have an order: Read
 * fills replays_ from the request, Verify fills verdicts_ by running the check, and Apply uses
 * both to store proofs, report on the levels and take refused claims out of the caller's data
 * before it is merged. Verify needs no transaction, so the checking can be done before one is
 * open.
 */
#include "core/StageProofs.h"

#include <algorithm>

#include "core/FieldReader.h"
#include "core/JsonLimits.h"
#include "device/KelMisc.h"
#include "foundation/Log.h"

namespace pomerel::server {

namespace {

// Levels count from 1 and list positions from 0: in {5, 7}, level 2 gives 7 and level 3, past the
// end, gives 0. Level 0 wraps to a huge position and gives 0 too.
int64_t At(const std::vector<int64_t>& list, int64_t level) {
    const auto position = static_cast<size_t>(level - 1);
    return position < list.size() ? list[position] : 0;
}

}  // namespace

void StageProofs::Read(FieldReader& fields) {
    const std::string base64 = fields.Text("replays", FieldReader::Need::Optional, 768 * 1024);
    // Sending no replays is allowed and leaves replays_ empty, so claims simply get no verdict.
    if (fields.Failed() || base64.empty()) return;
    const auto text = KelMisc::DecodeBase64(base64);
    const auto value = text ? JsonLimits::Parse(*text) : std::nullopt;
    if (!value || !value->is_array()) {
        fields.Refuse("field 'replays' is not Base64 of a JSON list");
        return;
    }
    if (value->size() > kMaxReplays) {
        fields.Refuse("field 'replays' holds more than " + std::to_string(kMaxReplays) + " replays");
        return;
    }
    for (const auto& replay : *value) {
        const auto level = replay.is_object() ? replay.find("level") : replay.end();
        // The order of the tests matters: level is dereferenced only once the entry is known to be
        // an object that has the key, and read as a number only once it is an integer.
        if (!replay.is_object() || level == replay.end() || !level->is_number_integer() ||
            level->get<int64_t>() < 1 || level->get<int64_t>() > int64_t(StageRecord::kMaxLevels)) {
            fields.Refuse("field 'replays' holds an entry that names no level");
            return;
        }
        // The map holds one replay per level, so a second one refuses the request. Replays taken
        // before a refusal stay in the map; the caller has to check Failed() before going on.
        if (!replays_.emplace(level->get<int64_t>(), replay.dump()).second) {
            fields.Refuse("field 'replays' holds two replays of level " +
                          std::to_string(level->get<int64_t>()));
            return;
        }
    }
}

std::vector<StageProofs::Claim> StageProofs::Claims(const std::optional<StageRecord>& record,
                                                    const std::optional<DirtyStages>& dirty) {
    std::vector<Claim> claims;
    if (record) {
        // The two lists may differ in length, and At fills the gap with 0. Scores {900, 400} with
        // stars {3} give the claims (1, 900, 3) and (2, 400, 0).
        const size_t n = std::max(record->scores.size(), record->stars.size());
        for (size_t j = 0; j < n; ++j) {
            const auto level = static_cast<int64_t>(j + 1);
            claims.push_back({level, At(record->scores, level), At(record->stars, level)});
        }
    }
    if (dirty) {
        for (size_t i = 0; i < dirty->stages.size(); ++i)
            claims.push_back({dirty->stages[i], dirty->scores[i], dirty->stars[i]});
    }
    return claims;
}

void StageProofs::Verify(const ReplayCheck& check, const std::optional<StageRecord>& record,
                         const std::optional<DirtyStages>& dirty) {
    for (const Claim& claim : Claims(record, dirty)) {
        const auto replay = replays_.find(claim.level);
        if (replay == replays_.end() || verdicts_.contains(claim.level)) continue;
        // Without a check function, a claim that comes with a replay is refused, not treated as
        // unproven.
        verdicts_[claim.level] = check ? check(claim.level, claim.score, claim.stars, replay->second)
                                       : ReplayVerdict{false, "this server proves no replays"};
    }
}

nlohmann::ordered_json StageProofs::Apply(AccountTransaction& transaction, int64_t userId,
                                          const std::optional<StageRecord>& stored,
                                          std::optional<StageRecord>& record,
                                          std::optional<DirtyStages>& dirty) const {
    nlohmann::ordered_json answer = nlohmann::ordered_json::array();
    const StageRecord none;
    // An account without a stored record is compared with an empty one, so any score or star count
    // above 0 raises it.
    const StageRecord& kept = stored ? *stored : none;
    std::vector<int64_t> refused;
    for (const Claim& claim : Claims(record, dirty)) {
        // Either value is enough: against a stored 900 points and 2 stars, a claim of 800 points
        // and 3 stars raises the record.
        const bool raises =
            claim.score > At(kept.scores, claim.level) || claim.stars > At(kept.stars, claim.level);
        const auto verdict = verdicts_.find(claim.level);
        nlohmann::ordered_json entry{{"level", claim.level}};
        if (verdict != verdicts_.end() && verdict->second.proven) {
            // A proven claim is stored with its replay even when it does not raise the record.
            transaction.SaveStageProof(
                userId, {claim.level, claim.score, claim.stars, true, replays_.at(claim.level)});
            entry["status"] = "proven";
        } else if (verdict != verdicts_.end()) {
            refused.push_back(claim.level);
            entry["status"] = "refused";
            entry["message"] = verdict->second.why;
            Log::Error(Log::Text("Stage record refused: account ", userId, " level ", claim.level, " score ",
                                 claim.score, " stars ", claim.stars, ": ", verdict->second.why));
        } else if (raises) {
            // A raising claim without a verdict stays in the merge, but is stored as not proven
            // and with no replay.
            transaction.SaveStageProof(userId, {claim.level, claim.score, claim.stars, false, ""});
            entry["status"] = "unproven";
        } else {
            continue;  // nothing new for this level
        }
        answer.push_back(std::move(entry));
    }
    // A refused record is left out of the merge; the account keeps what it had for that level.
    for (int64_t level : refused) {
        const auto position = static_cast<size_t>(level - 1);
        if (record) {
            // The entry is zeroed, not erased, because its position is the level number and
            // erasing would shift the later levels.
            if (position < record->scores.size()) record->scores[position] = 0;
            if (position < record->stars.size()) record->stars[position] = 0;
        }
        if (dirty) {
            // Runs backwards so that an erase does not move entries still to be visited. The three
            // lists lose the same position together, which keeps them parallel.
            for (size_t i = dirty->stages.size(); i-- > 0;) {
                if (dirty->stages[i] != level) continue;
                dirty->stages.erase(dirty->stages.begin() + static_cast<std::ptrdiff_t>(i));
                dirty->scores.erase(dirty->scores.begin() + static_cast<std::ptrdiff_t>(i));
                dirty->stars.erase(dirty->stars.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }
    return answer;
}

}  // namespace pomerel::server

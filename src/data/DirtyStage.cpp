/*
 * Keeps three parallel lists in step, so that one position in each describes the same level, and
 * converts them to and from JSON text, the form in which SetDirty stores them after every call.
 */
#include "data/DirtyStage.h"

#include <algorithm>

#include "data/SettingKeys.h"
#include "data/StageText.h"
#include "foundation/SettingsStore.h"

namespace pomerel {

std::optional<DirtyStage> DirtyStage::FromJson(std::string_view text) {
    DirtyStage record;
    if (!stagetext::Read(
            text, {{"stages", &record.stages_}, {"scores", &record.scores_}, {"stars", &record.stars_}})) {
        return std::nullopt;
    }
    // The three lists are parallel; a text whose lists differ in length keeps the common part.
    const size_t n = std::min({record.stages_.size(), record.scores_.size(), record.stars_.size()});
    record.stages_.resize(n);
    record.scores_.resize(n);
    record.stars_.resize(n);
    return record;
}

std::string DirtyStage::ToJson() const {
    return stagetext::Write({{"stages", &stages_}, {"scores", &scores_}, {"stars", &stars_}});
}

void DirtyStage::SetDirty(int level, int score, int star) {
    // The search is by level number alone: with level 5 listed at 1000, a call with 5 and 1500
    // leaves 1000 in place. The three pushes belong together, since IndexOf checks only the level
    // list.
    if (std::find(stages_.begin(), stages_.end(), level) == stages_.end()) {
        stages_.push_back(level);
        scores_.push_back(score);
        stars_.push_back(star);
    }
    SettingsStore::Current().SetString(SettingKeys::DIRTY_STAGE, ToJson());
}

int DirtyStage::IndexOf(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= stages_.size()) return 0;
    return stages_[static_cast<size_t>(index)];
}

void DirtyStage::Clear() {
    stages_.clear();
    scores_.clear();
    stars_.clear();
}

}  // namespace pomerel

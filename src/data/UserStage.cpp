/*
 * Converts the three per-level lists to and from their stored text, both ways through stagetext
 * with the same field names, and writes that text to the settings.
 */
#include "data/UserStage.h"

#include "data/SettingKeys.h"
#include "data/StageText.h"
#include "foundation/SettingsStore.h"

namespace pomerel {

std::optional<UserStage> UserStage::FromJson(std::string_view text) {
    UserStage record;
    if (!stagetext::Read(
            text, {{"scores", &record.scores}, {"stars", &record.stars}, {"winCount", &record.winCount}})) {
        return std::nullopt;
    }
    return record;
}

std::string UserStage::ToJson() const {
    return stagetext::Write({{"scores", &scores}, {"stars", &stars}, {"winCount", &winCount}});
}

void UserStage::SetStageCount(int count) {
    // Lists only grow: count 2 gives each at least three entries, and longer lists keep their
    // extras. A negative count skips the growth but still saves.
    if (count >= 0) {
        const auto wanted = static_cast<size_t>(count) + 1;
        for (std::vector<int>* list : {&scores, &stars, &winCount}) {
            if (list->size() < wanted) list->resize(wanted, 0);
        }
    }
    Save();
}

void UserStage::Save() const {
    SettingsStore::Current().SetString(SettingKeys::USER_STAGE, ToJson());
}

}  // namespace pomerel

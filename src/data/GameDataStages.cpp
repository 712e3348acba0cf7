// The stage-record side of GameData: loading at start, reading, recording a win, the fingerprint.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

#include "data/GameData.h"
#include "data/SettingKeys.h"
#include "device/KelMisc.h"
#include "foundation/Define.h"
#include "foundation/Log.h"
#include "foundation/SettingsStore.h"

namespace pomerel {

namespace {

// Turns a level number, which starts at 1, into a list position: level 1 reads position 0. The
// lower bound is tested before the unsigned cast, which would turn a negative level into a huge
// number.
int At(const std::vector<int>& list, int level) {
    if (level < 1 || static_cast<size_t>(level) > list.size()) return 0;
    return list[static_cast<size_t>(level - 1)];
}

}  // namespace

// The three stored texts are read independently, so damage to one leaves the other two intact. The
// replays come last because their failure returns early.
void GameData::LoadStages() {
    SettingsStore& store = SettingsStore::Current();
    const std::string userText = store.GetString(SettingKeys::USER_STAGE, UserStage::DefaultJson);
    if (auto parsed = UserStage::FromJson(userText)) {
        userStage = std::move(*parsed);
    } else {
        Log::Error("USER_STAGE is not a stage record, starting from empty records");
        userStage = UserStage{};
    }
    // The win counts are measured by their own size, since a record may carry fewer of them than
    // levels.
    if (userStage.Count() < Define::LEVEL_MAX ||
        static_cast<int>(userStage.winCount.size()) < Define::LEVEL_MAX) {
        userStage.SetStageCount(Define::LEVEL_MAX);
    }

    const std::string dirtyText = store.GetString(SettingKeys::DIRTY_STAGE, DirtyStage::DefaultJson);
    if (auto parsed = DirtyStage::FromJson(dirtyText)) {
        dirtyStage = std::move(*parsed);
    } else {
        Log::Error("DIRTY_STAGE is not a stage record, starting from an empty list");
        dirtyStage = DirtyStage{};
    }

    stageReplays.clear();
    const std::string replayText = store.GetString(SettingKeys::STAGE_REPLAYS, "[]");
    // Text nested too deeply is not parsed, and parsing without exceptions yields a discarded
    // value on bad syntax, so the single array test below covers both cases.
    const auto replays = KelMisc::JsonNestingWithin(replayText)
                             ? nlohmann::ordered_json::parse(replayText, nullptr, false)
                             : nlohmann::ordered_json(nlohmann::ordered_json::value_t::discarded);
    if (!replays.is_array()) {
        Log::Error("STAGE_REPLAYS is not a list of replays, starting from none");
        return;
    }
    for (const auto& replay : replays) {
        const auto level = replay.is_object() ? replay.find("level") : replay.end();
        // Entries without a whole-number level are skipped; if two name the same level, the later
        // one wins.
        if (level != replay.end() && level->is_number_integer())
            stageReplays[level->get<int>()] = replay.dump();
    }
}

// The text is later joined into the stored list unchecked, so it must be valid JSON, or the whole
// list is rejected at the next start. Its own "level" must equal the argument, because loading
// files it under that number.
void GameData::SetStageReplay(int level, const std::string& replayText) {
    stageReplays[level] = replayText;
    SaveStageReplays();
}

void GameData::ForgetStageReplays(const std::map<int, std::string>& sent) {
    for (const auto& [level, text] : sent) {
        // Comparing the text keeps a replay that was replaced after the sent copy was taken.
        if (auto kept = stageReplays.find(level); kept != stageReplays.end() && kept->second == text)
            stageReplays.erase(kept);
    }
    SaveStageReplays();
}

void GameData::SaveStageReplays() const {
    std::string text = "[";
    for (const auto& [level, replay] : stageReplays) {
        // A size above 1 means an entry already follows the bracket, so no comma leads the list
        // and an empty map gives "[]".
        if (text.size() > 1) text += ',';
        text += replay;
    }
    SettingsStore::Current().SetString(SettingKeys::STAGE_REPLAYS, text + "]");
}

int GameData::GetStageScore(int level) const {
    return At(userStage.scores, level);
}
int GameData::GetStageStar(int level) const {
    return At(userStage.stars, level);
}
int GameData::GetStageWinCount(int level) const {
    return At(userStage.winCount, level);
}

void GameData::SetStage(int level, int score, int star, bool isDirty) {
    if (level < 1) return;
    const auto i = static_cast<size_t>(level - 1);
    if (userStage.scores.size() <= i || userStage.stars.size() <= i) return;
    // Score and stars are raised separately and may come from different wins: 1200 with 2 stars,
    // then 900 with 3, leaves 1200 with 3.
    userStage.scores[i] = std::max(userStage.scores[i], score);
    userStage.stars[i] = std::max(userStage.stars[i], star);
    // The win-count list is grown with the others at start; a record read back from elsewhere
    // may still be shorter, and then gets the missing zeros first.
    if (userStage.winCount.size() <= i) userStage.winCount.resize(i + 1, 0);
    // The count stops at the largest int, since going past it would be undefined behaviour.
    if (userStage.winCount[i] < std::numeric_limits<int>::max()) ++userStage.winCount[i];
    userStage.Save();
    if (isDirty) dirtyStage.SetDirty(level, userStage.scores[i], userStage.stars[i]);
}

std::string GameData::GetStagesJson() const {
    return userStage.ToJson();
}

// The digest covers the exact text, so a change in how the record is written changes it even when
// the values are equal.
std::string GameData::GetStageMD5() const {
    return KelMisc::Md5Sum(GetStagesJson());
}

std::string GameData::GetDirtyStagesJson() const {
    return dirtyStage.ToJson();
}

void GameData::ClearDirtyStages() {
    dirtyStage.Clear();
}

void GameData::MergeServerStages(const UserStage& server) {
    auto keepHigher = [](std::vector<int>& local, const std::vector<int>& remote) {
        // Only positions present in both lists are compared: local 500, 300 and server 400, 800,
        // 900 give 500, 800. A longer local list keeps its tail.
        const size_t n = std::min(local.size(), remote.size());
        for (size_t j = 0; j < n; ++j) local[j] = std::max(local[j], remote[j]);
    };
    keepHigher(userStage.scores, server.scores);
    keepHigher(userStage.stars, server.stars);
    keepHigher(userStage.winCount, server.winCount);
    userStage.Save();
    ClearDirtyStages();
}

}  // namespace pomerel

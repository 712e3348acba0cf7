/*
 * Loads one level record at a time, works out its star thresholds and draws random pieces and
 * colours from its columns. GetLevelData answers from the cached record when the id matches;
 * otherwise it tries the remote text, then the shipped resource, sets the requested number and
 * computes the scores before handing out a pointer into the cache. The draws without a record
 * argument use that cached record and the main random stream, so a level has to be loaded or set
 * first. Without one they fall back to NoBlock, colour 1 or an empty list.
 */
#include "level/LevelManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "config/ConfigManager.h"
#include "device/KelMisc.h"
#include "foundation/Log.h"
#include "foundation/Random.h"
#include "level/LevelResources.h"
#include "level/LevelText.h"

namespace pomerel {

namespace {

using Kind = LevelModel::GeneratableBlockType;
using MissionType = LevelModel::MissionType;

// Thresholds are 32-bit; absurd goal counts saturate instead of wrapping into negative scores.
int32_t Clamp32(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// What one goal adds to the one-star score.
int64_t MissionScore(const LevelModel& level, MissionType type, int64_t count) {
    switch (type) {
        case MissionType::Carrot:
            return 250 * count;
        case MissionType::Doll:
        case MissionType::RabbitJump:
        case MissionType::BlockBasket:
            return 2500 * count;
        case MissionType::ToyBox:
        case MissionType::GrapeBox:
            return 1000 * count;
        case MissionType::Sponge:
            return 1500 * count;
        case MissionType::Tree: {
            // Trees are scored by what stands on the board, not by the goal's count: a large tree
            // covers four cells and each of them adds its share.
            int64_t sum = 0;
            // Cells are counted, not trees: a large tree gives 4 x 1250 = 5000, a small one 500.
            for (const auto& cell : level.cells) {
                if (cell.blockLayer == LevelModel::BlockLayerType::Tree) sum += 500;
                if (cell.blockLayer == LevelModel::BlockLayerType::TreeL) sum += 1250;
            }
            return sum;
        }
        // The remaining goals, plain colours included, are worth 500 a piece, so 20 boxes add
        // 10000. None and numbers outside the enum add nothing.
        default: {
            const auto n = static_cast<int32_t>(type);
            return n >= 1 && n <= 38 ? 500 * count : 0;
        }
    }
}

// A record asked for as level `level` plays as that level.  A text that leaves its id out (0) or
// names another level would otherwise miss the cache on every question and be read again each time.
void OwnNumber(LevelModel& record, int32_t level, std::string_view source) {
    if (record.id == level) return;
    // An id of 0 counts as left out and is filled in silently; only a conflicting number is
    // logged.
    if (record.id != 0)
        Log::Error(Log::Text("Level text ", source, " says id ", record.id, "; it plays as level ", level));
    record.id = level;
}

}  // namespace

// Sums the goals for one star, then adds a share of the moves for two and three stars, each capped
// by a multiple of the first. With 10 carrots and 25 moves, one star is 2500, two stars are 2500
// plus 5 move scores but at most 6250, and three are 2500 plus 8 move scores but at most 10000.
// The caps also keep the upper thresholds from rising above 0 when the goals score nothing.
std::vector<int32_t> LevelManager::ComputeScores(const LevelModel& level) {
    int64_t a = 0;
    for (const auto& [type, count] : level.missions) a += MissionScore(level, type, count);
    // Clamping before the other two are derived keeps one * 4 within 64 bits.
    const int64_t one = Clamp32(a);
    // The move shares are single-precision products, truncated: 25 moves give 5 and 8.
    const auto share = [&](float factor) {
        const float product = static_cast<float>(level.move) * factor;
        return static_cast<int64_t>(std::trunc(static_cast<double>(product)));
    };
    const int64_t two = std::min(one + share(0.2f) * Define::MOVE_COUNT_SCORE,
                                 static_cast<int64_t>(std::trunc(static_cast<double>(one) * 2.5)));
    const int64_t three = std::min(one + share(0.35f) * Define::MOVE_COUNT_SCORE, one * 4);
    return {Clamp32(one), Clamp32(two), Clamp32(three)};
}

LevelModel* LevelManager::GetLevelData(int32_t level) {
    // A hit does not look at the configuration again, so a changed remote text or move limit shows
    // only once the cache has held something else.
    if (levelData && levelData->id == level) return &*levelData;

    const std::string key = std::to_string(level);
    auto& config = ConfigManager::Instance();
    if (auto remote = config.STAGES.find(key); remote != config.STAGES.end()) {
        // A remote level that does not read is skipped in favour of the shipped one.
        if (auto record = LevelText::ReadLevelOrLog(remote->second, "STAGES " + key)) {
            OwnNumber(*record, level, "STAGES " + key);
            levelData = std::move(record);
            // The digest covers the raw text, so neither the number set by OwnNumber nor the
            // computed scores change it.
            levelDataMd5 = KelMisc::Md5Sum(remote->second);
            ApplyScores(*levelData);
            // STAGE_MOVES is not consulted on this path: a remote level keeps the moves of its own
            // text.
            return &*levelData;
        }
    }

    // The old record goes before the resource is tried, so a failed load leaves an empty cache and
    // not the previous level.
    levelData.reset();
    levelDataMd5.clear();
    const std::string name = LevelResources::LevelName(level);
    if (auto text = LevelResources::ReadText(name)) {
        levelData = LevelText::ReadLevelOrLog(*text, name);
        levelDataMd5 = KelMisc::Md5Sum(*text);
    }
    if (!levelData) return nullptr;
    OwnNumber(*levelData, level, name);
    // The remote move limit must be in place before ApplyScores, because the two and three star
    // thresholds depend on the moves.
    if (auto moves = config.STAGE_MOVES.find(key); moves != config.STAGE_MOVES.end()) {
        levelData->move = moves->second;
    }
    ApplyScores(*levelData);
    return &*levelData;
}

void LevelManager::SetLevelData(std::optional<LevelModel> data) {
    // The record is taken as given, without new scores or a new number; GetLevelData then serves
    // it for whatever id it carries.
    levelData = std::move(data);
    levelDataMd5.clear();
}

std::vector<LevelModel::GeneratableBlockType> LevelManager::ColumnKinds(const LevelModel& level, int column) {
    std::vector<Kind> kinds;
    if (column < 0 || static_cast<size_t>(column) >= level.blockRatio.size()) return kinds;
    const auto& entries = level.blockRatio[static_cast<size_t>(column)].Entries();
    bool noBlock = false;
    // This needs a pass of its own, since NoBlock may stand after the plain colours it suppresses.
    for (const auto& entry : entries) noBlock = noBlock || entry.first == Kind::NoBlock;
    for (const auto& entry : entries) {
        const Kind k = entry.first;
        // Plain colours are the kinds up to Block6 (5). A column with Block1, NoBlock and Balloon
        // yields just Balloon; without NoBlock every entry is kept, whatever its value.
        if (!noBlock || (static_cast<int32_t>(k) > static_cast<int32_t>(Kind::Block6) && k != Kind::NoBlock))
            kinds.push_back(k);
    }
    return kinds;
}

LevelModel::GeneratableBlockType LevelManager::RandomKind(const std::vector<Kind>& kinds, Random& random) {
    // Returning before the draw leaves the generator where it was and avoids indexing an empty
    // list.
    if (kinds.empty()) return Kind::NoBlock;
    return kinds[KelMisc::ShuffledFirst(kinds.size(), random)];
}

LevelModel::GeneratableBlockType LevelManager::RandomBlock(const LevelModel& level, int column,
                                                           Random& random) {
    return RandomKind(ColumnKinds(level, column), random);
}

int LevelManager::RandomColor(const LevelModel& level, Random& random) {
    std::vector<int> colors = level.UsableColors();
    if (colors.empty()) {
        Log::Error(Log::Text("Level ", level.id, " allows no colour in its first column; using colour 1"));
        return 1;
    }
    return colors[KelMisc::ShuffledFirst(colors.size(), random)];
}

LevelModel::GeneratableBlockType LevelManager::RandomBlock(int column) {
    return levelData ? RandomBlock(*levelData, column, Random::Main()) : Kind::NoBlock;
}

int LevelManager::RandomColor() {
    if (!levelData) {
        Log::Error("No level loaded for a random colour; using colour 1");
        return 1;
    }
    return RandomColor(*levelData, Random::Main());
}

std::vector<int> LevelManager::UsableColors() const {
    return levelData ? levelData->UsableColors() : std::vector<int>{};
}

std::optional<std::vector<LevelListModel>> LevelManager::LoadLevelList() {
    auto text = LevelResources::ReadText(LevelResources::ListName);
    if (!text) {
        Log::Error(Log::Text("No level list at ", LevelResources::ListName));
        return std::nullopt;
    }
    std::string error;
    auto list = LevelText::ReadLevelList(*text, &error);
    // A list that does not parse gives the caller the same empty result as a missing one; the log
    // tells them apart.
    if (!list) Log::Error(Log::Text("Level list ", LevelResources::ListName, " does not read: ", error));
    return list;
}

}  // namespace pomerel

// Writing level texts the way the game stores them: compact JSON, members in record order, members
// at their default left out (x and y only when -1, so column 0 and row 0 are written), absent
// options left out, empty lists and dictionaries written, missions and ratio keys by name.
#include "level/LevelText.h"

#include <nlohmann/json.hpp>

#include "foundation/Log.h"

namespace pomerel {

namespace {

using Json = nlohmann::ordered_json;
using Cell = LevelModel::CellModel;

// A name for every member; a number outside the table keeps its number as the key.
template <class E>
std::string KeyName(E value) {
    const auto name = NameOf(value);
    return name.empty() ? std::to_string(static_cast<int32_t>(value)) : std::string(name);
}

Json MissionsJson(const LevelModel::Mission& missions) {
    Json out = Json::object();
    for (const auto& [type, count] : missions) out[KeyName(type)] = count;
    return out;
}

Json CellJson(const Cell& cell) {
    Json out = Json::object();
    if (cell.x != Cell::DeclaredDefaultPosition) out["x"] = cell.x;
    if (cell.y != Cell::DeclaredDefaultPosition) out["y"] = cell.y;
    if (cell.isHole) out["isHole"] = true;
    if (cell.blockLayer != LevelModel::BlockLayerType::None)
        out["blockLayer"] = static_cast<int32_t>(cell.blockLayer);
    if (cell.coverLayer != LevelModel::CoverLayerType::None)
        out["coverLayer"] = static_cast<int32_t>(cell.coverLayer);
    if (cell.blockOptions) {
        Json options = Json::object();
        for (const auto& [key, value] : *cell.blockOptions) options[key] = value;
        out["blockOptions"] = std::move(options);
    }
    return out;
}

Json LevelJson(const LevelModel& level) {
    Json out = Json::object();
    if (level.id != 0) out["id"] = level.id;
    if (level.move != 0) out["move"] = level.move;
    if (level.isHard) out["isHard"] = true;
    out["scores"] = level.scores;
    out["missions"] = MissionsJson(level.missions);
    Json ratios = Json::array();
    for (const auto& ratio : level.blockRatio) {
        Json entry = Json::object();
        for (const auto& [type, value] : ratio) entry[KeyName(type)] = value;
        ratios.push_back(std::move(entry));
    }
    out["blockRatio"] = std::move(ratios);
    Json cells = Json::array();
    for (const auto& cell : level.cells) cells.push_back(CellJson(cell));
    out["cells"] = std::move(cells);
    return out;
}

std::string Compact(const Json& json) {
    // Text that is not valid UTF-8 (an option read from a damaged file) is written with U+FFFD
    // instead of stopping the write.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

std::string LevelText::WriteLevel(const LevelModel& level) {
    return Compact(LevelJson(level));
}

std::optional<LevelModel> LevelText::ReadLevelOrLog(std::string_view text, std::string_view source) {
    std::string error;
    auto level = ReadLevel(text, &error);
    if (!level) Log::Error(Log::Text("Level text ", source, " is not a level: ", error));
    return level;
}

std::string LevelText::WriteLevelList(const std::vector<LevelListModel>& list) {
    Json out = Json::array();
    for (const auto& entry : list) {
        Json item = Json::object();
        if (entry.id != 0) item["id"] = entry.id;
        if (entry.isHard) item["isHard"] = true;
        item["missions"] = MissionsJson(entry.missions);
        out.push_back(std::move(item));
    }
    return Compact(out);
}

}  // namespace pomerel
